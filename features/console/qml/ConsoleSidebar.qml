pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Core
import Lumora.Console

// The console's navigation column: the product, the three groups of
// entries with their badges, the link to the web site and the operator with
// the sign-out button. The drawer on narrow windows shows the same column
// with a close button.
Rectangle {
    id: root

    required property ConsoleShellModel model
    property bool drawer: false
    signal navigateTo(string address)
    signal closeRequested()

    objectName: drawer ? "consoleDrawerNav" : "consoleSidebar"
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
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    text: "Lumora"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontTitle
                    font.weight: Theme.weightBold
                    color: Theme.text
                }
                Text {
                    text: "Pengelola layanan"
                    font: Theme.captionFont
                    color: Theme.textMuted
                }
            }
            LmIconButton {
                visible: root.drawer
                label: "Tutup menu"
                iconName: "x-lg"
                round: true
                onClicked: root.closeRequested()
            }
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
                Accessible.name: "Navigasi konsol"

                Repeater {
                    model: root.model.navGroups
                    ColumnLayout {
                        id: group
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        Layout.topMargin: index > 0 ? Theme.space4 : 0
                        spacing: 2
                        Text {
                            Layout.leftMargin: Theme.space3
                            Layout.bottomMargin: Theme.space1
                            visible: group.modelData.heading.length > 0
                            text: group.modelData.heading
                            font: Theme.captionFont
                            color: Theme.textSubtle
                            Accessible.role: Accessible.Heading
                        }
                        Repeater {
                            model: group.modelData.entries
                            ConsoleNavLink {
                                required property var modelData
                                Layout.fillWidth: true
                                entryKey: modelData.key
                                text: modelData.label
                                iconName: modelData.icon
                                active: modelData.current
                                badge: modelData.badge
                                badgeTone: modelData.badgeTone
                                target: modelData.address
                                onActivated: address => root.navigateTo(address)
                            }
                        }
                    }
                }
            }
        }

        ConsoleNavLink {
            Layout.fillWidth: true
            entryKey: "site"
            text: "Buka situs"
            iconName: "box-arrow-up-right"
            onActivated: Qt.openUrlExternally(root.model.siteUrl)
        }

        LmDivider {
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            LmAvatar {
                name: root.model.operatorName
                size: 36
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    text: root.model.operatorName
                    font: Theme.bodyStrongFont
                    color: Theme.text
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: "Pengelola layanan"
                    font: Theme.captionFont
                    color: Theme.textMuted
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: root.model.operatorEmail
                    font: Theme.captionFont
                    color: Theme.textSubtle
                    elide: Text.ElideRight
                }
            }
            LmIconButton {
                label: "Keluar"
                iconName: "box-arrow-right"
                round: true
                onClicked: Session.signOut()
            }
        }
    }
}
