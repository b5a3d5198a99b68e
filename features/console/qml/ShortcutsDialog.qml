pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common

// "Pintasan keyboard": every shortcut of the console with its keys.
LmDialog {
    id: root

    property var entries: []

    title: "Pintasan keyboard"
    buttons: LmButton {
        text: "Tutup"
        kind: "outline"
        onClicked: root.close()
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: 380
        spacing: Theme.space2

        Repeater {
            model: root.entries
            RowLayout {
                id: line
                required property var modelData
                Layout.fillWidth: true
                spacing: Theme.space2
                Text {
                    Layout.fillWidth: true
                    text: line.modelData.label
                    font: Theme.bodyFont
                    color: Theme.text
                }
                Repeater {
                    model: line.modelData.keys
                    Rectangle {
                        id: cap
                        required property string modelData
                        implicitWidth: Math.max(24, capText.implicitWidth + 2 * Theme.space2)
                        implicitHeight: 24
                        radius: Theme.radiusSm
                        color: Theme.surfaceMuted
                        border.width: 1
                        border.color: Theme.border
                        Text {
                            id: capText
                            anchors.centerIn: parent
                            text: cap.modelData
                            font: Theme.captionFont
                            color: Theme.text
                        }
                    }
                }
            }
        }
    }
}
