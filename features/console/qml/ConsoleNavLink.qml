import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Shell

// One entry of the console's navigation: icon, label and an optional count
// badge; resting on it warms the page's data.
T.AbstractButton {
    id: root

    property string entryKey: ""
    property string target: ""
    property string iconName: ""
    property bool active: false
    property string badge: ""
    property string badgeTone: "neutral"
    signal activated(string address)

    objectName: "console-nav-" + entryKey
    Accessible.role: Accessible.Link
    Accessible.name: badge.length > 0 ? text + ", " + badge : text
    Accessible.onPressAction: clicked()
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitWidth: 216
    implicitHeight: 38
    leftPadding: Theme.space3
    rightPadding: Theme.space3

    onHoveredChanged: if (hovered && target.length > 0) Router.prefetch(target)
    onClicked: root.activated(target)

    background: Rectangle {
        radius: Theme.radiusMd
        color: root.active ? Theme.primarySoft
             : root.down ? Theme.surfaceMuted
             : root.hovered ? Theme.surfaceHover : "transparent"
        LmFocusRing { shown: root.visualFocus; anchors.margins: 0 }
    }

    contentItem: RowLayout { // qmllint disable deferred-property-id
        spacing: Theme.space3
        LmIcon {
            name: root.iconName
            size: 17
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
        Rectangle {
            visible: root.badge.length > 0
            implicitWidth: Math.max(20, badgeText.implicitWidth + Theme.space2 * 2)
            implicitHeight: 20
            radius: Theme.radiusPill
            color: Theme.toneSoft(root.badgeTone)
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: root.badge
                font: Theme.captionFont
                color: Theme.toneText(root.badgeTone)
            }
        }
    }
}
