import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Shell

// One cell of the rail: the icon over its label in a 72 px square.
T.AbstractButton {
    id: root

    property string key: ""
    property string target: ""
    property string iconName: ""
    property bool active: false

    objectName: "rail-" + key
    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.onPressAction: clicked()
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitWidth: 72
    implicitHeight: 64

    onHoveredChanged: if (hovered && target.length > 0) Router.prefetch(target)
    onActiveFocusChanged: if (activeFocus && target.length > 0) Router.prefetch(target)
    onClicked: if (target.length > 0) Router.navigate(target)

    background: Item {
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            width: 52
            height: 30
            radius: 15
            color: root.active ? Theme.primarySoft
                 : root.hovered ? Theme.surfaceHover : "transparent"
        }
        LmFocusRing { shown: root.visualFocus; anchors.margins: 0 }
    }

    contentItem: Item {
        LmIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 13
            name: root.iconName
            size: 17
            color: root.active ? Theme.primaryText : Theme.textMuted
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            width: parent.width - 4
            horizontalAlignment: Text.AlignHCenter
            text: root.text
            font.family: Theme.fontFamily
            font.pixelSize: 11
            font.weight: root.active ? Theme.weightSemiBold : Theme.weightMedium
            color: root.active ? Theme.primaryText : Theme.textMuted
            elide: Text.ElideRight
        }
    }
}
