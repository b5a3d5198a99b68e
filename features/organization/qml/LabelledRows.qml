pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common

// Label and value lines of a card: [{label, value}].
ColumnLayout {
    id: root

    property var rows: []

    spacing: Theme.space3

    Repeater {
        model: root.rows
        delegate: RowLayout {
            id: line
            required property var modelData
            Layout.fillWidth: true
            spacing: Theme.space4
            Text {
                Layout.preferredWidth: Math.min(150, root.width * 0.38)
                text: line.modelData.label
                font: Theme.smallFont
                color: Theme.textMuted
            }
            Text {
                Layout.fillWidth: true
                text: line.modelData.value
                font: Theme.bodyFont
                color: Theme.text
                wrapMode: Text.Wrap
            }
        }
    }
}
