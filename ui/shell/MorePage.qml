import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Core
import Lumora.Native
import Lumora.Shell

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// "/lainnya": the profile row (sidebar), the settings items (rail), the app
// section (appearance, privacy, update), sign-out and the version.
ShellScreen {
    id: root

    readonly property bool sidebar: layout === "sidebar"
    property bool manualCheck: false

    objectName: "morePage"

    // Only the navigation lists of the model are read here.
    ShellModel {
        id: nav
    }

    Query {
        id: organization
        key: ["organization-current"]
        path: "/api/organizations/current"
        enabled: root.sidebar && ShellRules.profileLineNeedsBranch()
    }

    LmCard {
        Layout.fillWidth: true
        visible: root.sidebar
        padding: Theme.space2
        LmListRow {
            Layout.fillWidth: true
            objectName: "moreProfile"
            title: Session.displayName
            subtitle: ShellRules.profileLine(organization.hasData ? organization.data : ({}))
            avatarName: (Session.me.profile && Session.me.profile.displayName) || "" // qmllint disable type
            onClicked: Router.navigate("/profile")
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: !root.sidebar && nav.settingsItems.length > 0
        spacing: Theme.space2
        LmSectionHeader { Layout.fillWidth: true; title: "Pengaturan" }
        LmCard {
            Layout.fillWidth: true
            padding: Theme.space2
            Repeater {
                model: nav.settingsItems
                LmListRow {
                    required property var modelData
                    Layout.fillWidth: true
                    title: modelData.label
                    iconName: modelData.icon
                    onHoveredChanged: if (hovered) Router.prefetch(modelData.path)
                    onClicked: Router.navigate(modelData.path)
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        LmSectionHeader { Layout.fillWidth: true; visible: !root.sidebar; title: "Aplikasi" }
        LmCard {
            Layout.fillWidth: true
            padding: Theme.space2
            LmListRow {
                Layout.fillWidth: true
                objectName: "Tampilan"
                title: "Tampilan"
                iconName: Theme.dark ? "moon" : "sun"
                trailingText: ShellRules.appearanceLabel(Appearance.choice)
                onClicked: appearance.open()
            }
            LmListRow {
                Layout.fillWidth: true
                title: "Privasi"
                iconName: "shield"
                onClicked: Router.navigate("/privacy?from=lainnya")
            }
            // An installed copy is updated by what installed it; say so
            // instead of offering a check that could never apply.
            LmListRow {
                Layout.fillWidth: true
                visible: AppUpdate.installed
                title: "Pembaruan aplikasi"
                iconName: "arrow-clockwise"
                trailingText: AppUpdate.installedText
                clickable: false
            }
            LmListRow {
                Layout.fillWidth: true
                visible: AppUpdate.supported
                title: "Pembaruan aplikasi"
                iconName: "arrow-clockwise"
                trailingText: AppUpdate.checking ? "Memeriksa…" : "Periksa"
                onClicked: {
                    if (AppUpdate.checking)
                        return
                    root.manualCheck = true
                    AppUpdate.checkForUpdate()
                }
            }
        }
    }

    LmButton {
        Layout.fillWidth: true
        kind: "outline"
        text: "Keluar"
        iconName: "box-arrow-right"
        busy: Session.busy
        onClicked: Session.signOut()
    }

    Text {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space2
        horizontalAlignment: Text.AlignHCenter
        text: ShellRules.productLine()
        font: Theme.smallFont
        color: Theme.textSubtle
    }

    AppearanceDialog {
        id: appearance
    }

    Connections {
        target: AppUpdate
        enabled: root.manualCheck
        function onCheckFinished(result) {
            root.manualCheck = false
            if (result === "none")
                Toasts.success("Aplikasi sudah versi terbaru.")
            else if (result === "error")
                Toasts.error("Tidak bisa memeriksa pembaruan. Periksa internet, lalu coba lagi.")
        }
    }
}
