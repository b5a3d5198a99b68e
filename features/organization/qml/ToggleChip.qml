import QtQuick
import QtQuick.Templates as T
import Lumora.Common

// A key that is on or off, as a rounded chip: filled in the primary tint
// while on.
T.AbstractButton {
    id: root

    objectName: text
    checkable: true
    focusPolicy: Qt.StrongFocus
    hoverEnabled: enabled
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    implicitHeight: 32
    implicitWidth: label.implicitWidth + 2 * Theme.space3 + (checked ? 18 : 0)
    opacity: enabled ? 1 : 0.6

    background: Rectangle {
        radius: height / 2
        color: root.checked ? Theme.toneSoft("primary") : root.hovered ? Theme.surfaceHover : Theme.surface
        border.width: 1
        border.color: root.checked ? Theme.primary : Theme.border
        LmFocusRing { shown: root.visualFocus; anchors.margins: 0 }
    }
    contentItem: Item { // qmllint disable deferred-property-id
        LmIcon {
            id: tick
            anchors.left: parent.left
            anchors.leftMargin: Theme.space3 - 2
            anchors.verticalCenter: parent.verticalCenter
            visible: root.checked
            name: "check-lg"
            size: 14
            color: Theme.toneText("primary")
        }
        Text {
            id: label
            anchors.left: root.checked ? tick.right : parent.left
            anchors.leftMargin: root.checked ? 4 : Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: Theme.smallFont
            color: root.checked ? Theme.toneText("primary") : Theme.text
        }
    }
}
