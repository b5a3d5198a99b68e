pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// Bottom centre of the window: the toasts, newest at the bottom.
Column {
    id: root

    objectName: "toastArea"
    spacing: Theme.space2

    Repeater {
        model: Toasts
        Item {
            id: slot
            required property int toastId
            required property string kind
            required property string text
            required property string actionLabel

            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
            implicitWidth: face.implicitWidth + (action.visible ? action.implicitWidth + Theme.space2 : 0)
            implicitHeight: face.implicitHeight
            width: Math.min(implicitWidth, root.width)
            height: implicitHeight

            LmToast {
                id: face
                anchors.left: parent.left
                width: Math.min(implicitWidth, root.width - (action.visible ? action.implicitWidth + Theme.space2 : 0))
                kind: slot.kind
                text: slot.text
                MouseArea {
                    anchors.fill: parent
                    enabled: slot.kind !== "loading"
                    onClicked: Toasts.dismiss(slot.toastId)
                }
            }
            LmButton {
                id: action
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: slot.actionLabel.length > 0
                text: slot.actionLabel
                kind: "outline"
                size: "sm"
                onClicked: Toasts.trigger(slot.toastId)
            }
        }
    }
}
