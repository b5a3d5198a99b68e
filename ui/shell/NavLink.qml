import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Shell

// One row of the sidebar's navigation: icon and label, active when the path
// is in its area. Resting the pointer on it or focusing it warms the route.
T.AbstractButton {
    id: root

    property string key: ""
    property string target: ""
    property string iconName: ""
    property bool active: false

    objectName: "nav-" + key
    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.onPressAction: clicked()
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitWidth: 216
    implicitHeight: 40
    leftPadding: Theme.space3
    rightPadding: Theme.space3

    onHoveredChanged: if (hovered && target.length > 0) Router.prefetch(target)
    onActiveFocusChanged: if (activeFocus && target.length > 0) Router.prefetch(target)
    onClicked: if (target.length > 0) Router.navigate(target)

    background: Rectangle {
        radius: Theme.radiusMd
        color: root.active ? Theme.primarySoft
             : root.down ? Theme.surfaceMuted
             : root.hovered ? Theme.surfaceHover : "transparent"
        LmFocusRing { shown: root.visualFocus; anchors.margins: 0 }
    }

    contentItem: RowLayout {
        spacing: Theme.space3
        LmIcon {
            name: root.iconName
            size: 18
            color: root.active ? Theme.primaryText : Theme.textMuted
        }
        Text {
            Layout.fillWidth: true
            text: root.text
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            font.weight: root.active ? Theme.weightSemiBold : Theme.weightMedium
            color: root.active ? Theme.primaryText : Theme.text
            elide: Text.ElideRight
        }
    }
}
