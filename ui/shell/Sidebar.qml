pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Core
import Lumora.Shell

// The 248 px column of the sidebar layout: logo, "Catat", the navigation,
// the settings items, "Lainnya" and, at the foot, the link to the profile.
Rectangle {
    id: root

    required property ShellModel model
    signal quickCreate()

    objectName: "sidebar"
    width: 248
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
        anchors.margins: Theme.space4
        spacing: Theme.space4

        RowLayout {
            Layout.leftMargin: Theme.space2
            Layout.topMargin: Theme.space2
            spacing: Theme.space2
            Image {
                source: Theme.dark ? "qrc:/lumora/logo/lumora-logo-dark.svg"
                                   : "qrc:/lumora/logo/lumora-logo-light.svg"
                sourceSize.width: 34
                sourceSize.height: 28
                Accessible.ignored: true
            }
            Text {
                text: "Lumora"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontTitle
                font.weight: Theme.weightBold
                color: Theme.text
            }
        }

        LmButton {
            Layout.fillWidth: true
            visible: root.model.showsQuickCreate
            text: "Catat"
            iconName: "plus-lg"
            fillWidth: true
            onClicked: root.quickCreate()
        }

        Flickable {
            id: navScroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: nav.implicitHeight
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: nav
                width: navScroll.width
                spacing: 2
                Accessible.role: Accessible.List
                Accessible.name: "Navigasi utama"

                Repeater {
                    model: root.model.mainItems
                    NavLink {
                        required property var modelData
                        Layout.fillWidth: true
                        key: modelData.key
                        target: modelData.path
                        text: modelData.label
                        iconName: modelData.icon
                        active: root.model.activeItem.length >= 0 && root.model.isActive(modelData.key)
                    }
                }

                Text {
                    Layout.topMargin: Theme.space5
                    Layout.bottomMargin: Theme.space1
                    Layout.leftMargin: Theme.space3
                    visible: root.model.settingsItems.length > 0
                    text: "Pengaturan"
                    font: Theme.captionFont
                    color: Theme.textSubtle
                    Accessible.role: Accessible.Heading
                }
                Repeater {
                    model: root.model.settingsItems
                    NavLink {
                        required property var modelData
                        Layout.fillWidth: true
                        key: modelData.key
                        target: modelData.path
                        text: modelData.label
                        iconName: modelData.icon
                        active: root.model.activeItem.length >= 0 && root.model.isActive(modelData.key)
                    }
                }

                NavLink {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.space5
                    key: "more"
                    target: "/lainnya"
                    text: "Lainnya"
                    iconName: "grid"
                    active: root.model.activeItem.length >= 0 && root.model.isActive("more")
                }
            }
        }

        ProfileLink {
            Layout.fillWidth: true
            model: root.model
        }
    }
}
