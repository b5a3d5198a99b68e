pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Core
import Lumora.Shell

// The 88 px rail: "Catat", the main items and "Lainnya", the avatar at the
// bottom leading to the profile (ringed while it is shown).
Rectangle {
    id: root

    required property ShellModel model
    signal quickCreate()

    readonly property bool onProfile: Router.path === "/profile" || Router.path.startsWith("/profile/")

    objectName: "rail"
    width: 88
    color: Theme.surface

    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: Theme.border
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: Theme.space4
        anchors.bottomMargin: Theme.space4
        spacing: Theme.space2

        T.AbstractButton {
            id: catat
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: Theme.space2
            visible: root.model.showsQuickCreate
            objectName: "Catat"
            Accessible.role: Accessible.Button
            Accessible.name: "Catat"
            Accessible.onPressAction: clicked()
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            implicitWidth: 52
            implicitHeight: 52
            onClicked: root.quickCreate()
            background: Rectangle {
                radius: Theme.radiusLg
                color: catat.down ? Theme.primaryPressed : catat.hovered ? Theme.primaryHover : Theme.primary
                LmFocusRing { shown: catat.visualFocus; anchors.margins: -2 }
            }
            contentItem: Item {
                LmIcon {
                    anchors.centerIn: parent
                    name: "plus-lg"
                    size: 22
                    color: Theme.textOnPrimary
                }
            }
        }

        Flickable {
            id: items
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: list.implicitHeight
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: list
                width: items.width
                spacing: 2
                Accessible.role: Accessible.List
                Accessible.name: "Navigasi utama"

                Repeater {
                    model: root.model.mainItems
                    RailLink {
                        required property var modelData
                        Layout.alignment: Qt.AlignHCenter
                        key: modelData.key
                        target: modelData.path
                        text: modelData.label
                        iconName: modelData.icon
                        active: root.model.activeItem.length >= 0 && root.model.isActive(modelData.key)
                    }
                }
                RailLink {
                    Layout.alignment: Qt.AlignHCenter
                    key: "more"
                    target: "/lainnya"
                    text: "Lainnya"
                    iconName: "grid"
                    active: root.model.activeItem.length >= 0 && root.model.isActive("more")
                }
            }
        }

        T.AbstractButton {
            id: profile
            Layout.alignment: Qt.AlignHCenter
            objectName: "profileLink"
            Accessible.role: Accessible.Link
            Accessible.name: "Akun"
            Accessible.onPressAction: clicked()
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            implicitWidth: 48
            implicitHeight: 48
            onHoveredChanged: if (hovered) Router.prefetch("/profile")
            onClicked: Router.navigate("/profile")
            background: LmFocusRing { shown: profile.visualFocus; anchors.margins: 0 }
            contentItem: Item {
                UserAvatar {
                    anchors.centerIn: parent
                    size: 40
                    model: root.model
                    ringed: root.onProfile
                }
            }
        }
    }
}
