pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Lumora.Common

// A row of page tabs with an underline under the current one; a tab may
// carry a count. On a narrow window the row scrolls sideways.
Flickable {
    id: root

    // [{key, label, count}]
    property var tabs: []
    property string current: ""

    signal chosen(string key)

    implicitHeight: 42
    contentWidth: row.implicitWidth
    interactive: contentWidth > width
    clip: true
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.PageTabList

    Rectangle {
        width: Math.max(root.width, row.implicitWidth)
        height: 1
        y: root.height - 1
        color: Theme.border
    }

    Row {
        id: row
        height: root.height
        spacing: Theme.space1
        Repeater {
            model: root.tabs
            T.AbstractButton {
                id: tab
                required property var modelData
                readonly property bool selected: root.current === modelData.key
                readonly property bool hasCount: modelData.count !== undefined && modelData.count !== null
                height: row.height
                implicitWidth: label.implicitWidth + 2 * Theme.space3
                objectName: "tab-" + modelData.label
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.PageTab
                Accessible.name: hasCount ? modelData.label + " " + modelData.count : modelData.label
                Accessible.checked: selected
                onClicked: root.chosen(modelData.key)
                background: Item {
                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 2
                        radius: 1
                        color: tab.selected ? Theme.primary : "transparent"
                    }
                    LmFocusRing { shown: tab.visualFocus; controlRadius: Theme.radiusSm }
                }
                // Built on Templates with no style beneath: nothing replaces this
                // item, so creating it at once (its ids make it so) loses nothing.
                contentItem: Item { // qmllint disable deferred-property-id
                    Text {
                        id: label
                        anchors.centerIn: parent
                        text: tab.modelData.label + (tab.hasCount ? "  " + tab.modelData.count : "")
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontSmall
                        font.weight: tab.selected ? Theme.weightSemiBold : Theme.weightMedium
                        color: tab.selected ? Theme.text : tab.hovered ? Theme.text : Theme.textMuted
                    }
                }
            }
        }
    }
}
