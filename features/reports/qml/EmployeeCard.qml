pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common

// One employee's figures: the name and his first figure as a side note;
// opened, a row for each figure he has.
Rectangle {
    id: root

    property string name: ""
    property string note: ""
    // [{key, label, value}]
    property var rows: []
    property bool open: false

    objectName: "employeeCard-" + name
    implicitHeight: column.implicitHeight
    radius: Theme.radiusLg
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        Item {
            id: head
            Layout.fillWidth: true
            implicitHeight: 52
            Accessible.role: Accessible.Button
            Accessible.name: root.name
            Accessible.onPressAction: root.open = !root.open
            activeFocusOnTab: true
            Keys.onSpacePressed: root.open = !root.open
            Keys.onReturnPressed: root.open = !root.open

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.space4
                anchors.rightMargin: Theme.space4
                spacing: Theme.space3
                LmAvatar {
                    name: root.name
                    size: 32
                }
                Text {
                    Layout.fillWidth: true
                    text: root.name
                    font: Theme.bodyStrongFont
                    color: Theme.text
                    elide: Text.ElideRight
                }
                Text {
                    text: root.note
                    font: Theme.labelFont
                    color: Theme.textMuted
                }
                LmIcon {
                    name: root.open ? "chevron-up" : "chevron-down"
                    size: 14
                    tone: "neutral"
                }
            }
            TapHandler {
                onTapped: root.open = !root.open
            }
            LmFocusRing {
                shown: head.activeFocus
                controlRadius: Theme.radiusLg
            }
        }

        Repeater {
            model: root.open ? root.rows : []
            delegate: ColumnLayout {
                id: line
                required property var modelData
                Layout.fillWidth: true
                spacing: 0
                LmDivider {
                    Layout.fillWidth: true
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.space4
                    Layout.rightMargin: Theme.space4
                    implicitHeight: 40
                    Text {
                        Layout.fillWidth: true
                        text: line.modelData.label
                        font: Theme.bodyFont
                        color: Theme.textMuted
                        elide: Text.ElideRight
                    }
                    Text {
                        text: line.modelData.value
                        font: Theme.bodyStrongFont
                        color: Theme.text
                    }
                }
            }
        }
    }
}
