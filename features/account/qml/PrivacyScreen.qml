pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Core
import Lumora.Shell
import Lumora.Account

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// "/privacy": readable before signing in; ten sections, closed at first.
Item {
    id: root

    objectName: "privacyScreen"
    implicitHeight: column.implicitHeight + 2 * Theme.space8

    PrivacyPage {
        id: page
        from: Router.search.from || "" // qmllint disable type
        signedIn: Session.hasToken
    }

    ColumnLayout {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.space8
        width: Math.min(720, root.width - 2 * Theme.space6)
        spacing: Theme.space4

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space2
            LmIconButton {
                label: "Kembali"
                iconName: "arrow-left"
                onClicked: Router.navigate(page.backAddress)
            }
            Text {
                Layout.fillWidth: true
                text: "Kebijakan privasi"
                font: Theme.headingFont
                color: Theme.text
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
        }

        LmCard {
            Layout.fillWidth: true
            padding: Theme.space2
            spacing: 0
            Repeater {
                model: page.sections
                ColumnLayout {
                    id: section
                    required property var modelData
                    required property int index
                    property bool expanded: false
                    Layout.fillWidth: true
                    spacing: 0
                    LmDivider {
                        Layout.fillWidth: true
                        visible: section.index > 0
                    }
                    LmListRow {
                        Layout.fillWidth: true
                        title: section.modelData.title // qmllint disable type
                        showChevron: false
                        trailing: LmIcon {
                            name: section.expanded ? "chevron-up" : "chevron-down"
                            size: 16
                            color: Theme.textMuted
                        }
                        Accessible.role: Accessible.Button
                        onClicked: section.expanded = !section.expanded
                    }
                    Text {
                        Layout.fillWidth: true
                        Layout.leftMargin: Theme.space3
                        Layout.rightMargin: Theme.space3
                        Layout.bottomMargin: Theme.space3
                        visible: section.expanded
                        text: section.modelData.text // qmllint disable type
                        font: Theme.bodyFont
                        color: Theme.textMuted
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        Text {
            Layout.fillWidth: true
            text: "Lumora adalah aplikasi absensi, pekerjaan, dan gaji untuk usaha di Indonesia. Halaman ini menjelaskan data yang aplikasi kumpulkan di perangkat dan kirim ke server."
            font: Theme.bodyFont
            color: Theme.text
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: page.versionLine
            font: Theme.smallFont
            color: Theme.textMuted
        }
        Text {
            Layout.fillWidth: true
            visible: page.webPrivacy.length > 0
            textFormat: Text.StyledText
            text: "Versi web: <a href=\"" + page.webPrivacy + "\">" + page.webPrivacy + "</a>"
            font: Theme.smallFont
            color: Theme.textMuted
            linkColor: Theme.primaryText
            wrapMode: Text.WrapAnywhere
            onLinkActivated: link => Qt.openUrlExternally(link)
        }
        Text {
            Layout.fillWidth: true
            visible: page.webDeletion.length > 0
            textFormat: Text.StyledText
            text: "Hapus akun di web: <a href=\"" + page.webDeletion + "\">" + page.webDeletion + "</a>"
            font: Theme.smallFont
            color: Theme.textMuted
            linkColor: Theme.primaryText
            wrapMode: Text.WrapAnywhere
            onLinkActivated: link => Qt.openUrlExternally(link)
        }
        Text {
            Layout.fillWidth: true
            visible: page.webPrivacy.length === 0
            text: "Halaman ini ada di aplikasi. Alamat publiknya mengikuti alamat API setelah alamat dasarnya diatur."
            font: Theme.smallFont
            color: Theme.textMuted
            wrapMode: Text.Wrap
        }
    }
}
