import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Core
import Lumora.Shell

// The sidebar's foot: avatar, display name and the active organization,
// leading to the profile.
T.AbstractButton {
    id: root

    required property ShellModel model
    readonly property bool current: Router.path === "/profile" || Router.path.startsWith("/profile/")

    objectName: "profileLink"
    Accessible.role: Accessible.Link
    Accessible.name: Session.displayName
    Accessible.onPressAction: clicked()
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitHeight: 56
    padding: Theme.space2

    onHoveredChanged: if (hovered) Router.prefetch("/profile")
    onClicked: Router.navigate("/profile")

    background: Rectangle {
        radius: Theme.radiusMd
        color: root.current ? Theme.primarySoft
             : root.hovered ? Theme.surfaceHover : "transparent"
        border.width: 1
        border.color: root.current ? "transparent" : Theme.border
        LmFocusRing { shown: root.visualFocus; anchors.margins: 0 }
    }

    contentItem: RowLayout {
        spacing: Theme.space3
        UserAvatar {
            size: 36
            model: root.model
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.fillWidth: true
                text: Session.displayName
                font: Theme.bodyStrongFont
                color: Theme.text
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: Session.organizationName
                font: Theme.smallFont
                color: Theme.textMuted
                elide: Text.ElideRight
            }
        }
    }
}
