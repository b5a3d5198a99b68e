import QtQuick
import QtQuick.Templates as T
import Lumora.Common

// A labelled check box; objectName and accessible name are the label.
T.CheckBox {
    id: root

    objectName: text
    Accessible.name: text
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    spacing: Theme.space3
    opacity: enabled ? 1 : 0.5
    implicitWidth: leftPadding + indicator.width + spacing + label.implicitWidth + rightPadding
    implicitHeight: Math.max(24, label.implicitHeight)
    padding: 0
    font: Theme.bodyFont

    indicator: Rectangle {
        x: root.leftPadding
        y: (root.height - height) / 2
        width: 18
        height: 18
        radius: 5
        color: root.checked ? Theme.primary : Theme.surface
        border.width: root.checked ? 0 : 1.5
        border.color: root.hovered ? Theme.textSubtle : Theme.borderStrong
        LmIcon {
            anchors.centerIn: parent
            visible: root.checked
            name: "check-lg"
            size: 13
            color: Theme.textOnPrimary
        }
        LmFocusRing { shown: root.visualFocus; controlRadius: 5 }
    }
    // Built on Templates with no style beneath: nothing replaces this item,
    // so creating it at once (its ids make it so) loses nothing.
    contentItem: Text { // qmllint disable deferred-property-id
        id: label
        leftPadding: root.indicator.width + root.spacing
        text: root.text
        font: root.font
        color: Theme.text
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
}
