pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Jobs

// The job's details as label and value lines; a narrow column stacks them.
LmCard {
    id: root

    required property JobModel model
    readonly property bool stacked: width < 420

    objectName: "detailsCard"
    spacing: Theme.space3

    Repeater {
        model: root.model.details
        delegate: GridLayout {
            id: line
            required property var modelData
            Layout.fillWidth: true
            columns: root.stacked ? 1 : 2
            columnSpacing: Theme.space4
            rowSpacing: 2
            Text {
                Layout.preferredWidth: root.stacked ? -1 : 150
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
                horizontalAlignment: root.stacked ? Text.AlignLeft : Text.AlignRight
            }
        }
    }
}
