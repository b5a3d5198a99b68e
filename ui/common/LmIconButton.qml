import QtQuick
import QtQuick.Templates as T
import Lumora.Common

// A square or round button that shows only an icon. `label` is required: it
// is the accessible name, objectName and tooltip (e.g. "Kembali", "Notifikasi").
T.AbstractButton {
    id: root

    required property string label
    property string iconName: ""
    property string tone: ""
    property bool round: false
    property int size: Theme.controlHeight
    property int iconSize: Theme.iconSizeLg - 2
    property string badge: ""

    objectName: label
    Accessible.role: checkable ? Accessible.CheckBox : Accessible.Button
    Accessible.name: label
    Accessible.checkable: checkable
    Accessible.checked: checked
    Accessible.onPressAction: clicked()

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5
    implicitWidth: size
    implicitHeight: size

    contentItem: Item {
        LmIcon {
            anchors.centerIn: parent
            name: root.iconName
            size: root.iconSize
            color: root.tone.length > 0 ? Theme.toneColor(root.tone)
                                        : root.hovered || root.checked ? Theme.text : Theme.textMuted
        }
    }
    background: Rectangle {
        radius: root.round ? width / 2 : Theme.radiusMd
        color: root.down ? Theme.surfaceMuted : root.hovered ? Theme.surfaceHover : "transparent"
        LmFocusRing {
            shown: root.visualFocus
            controlRadius: parent.radius
        }
        LmBadge {
            visible: root.badge.length > 0
            text: root.badge
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.rightMargin: -2
            anchors.topMargin: -2
        }
    }

    LmToolTip {
        shown: root.hovered || root.visualFocus
        delay: root.hovered ? 500 : 0
        text: root.label
    }
}
