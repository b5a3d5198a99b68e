import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Console

// "Lihat cepat": one account's facts and actions beside the list, without
// leaving it; "Buka detail" opens the full page.
LmSheet {
    id: root

    required property UserActions actions
    // A userRow map; the sheet follows the list's row after a change.
    property var account: ({})

    signal openDetail(string address)

    edge: "right"
    title: "Lihat cepat"
    closable: !root.actions.busy

    ColumnLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.margins: Theme.space2
        spacing: Theme.space4

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            LmAvatar {
                name: root.account.name || ""
                size: 48
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space2
                    Text {
                        Layout.fillWidth: !selfPill.visible
                        text: root.account.name || ""
                        font: Theme.titleFont
                        color: Theme.text
                        elide: Text.ElideRight
                    }
                    LmStatusPill {
                        id: selfPill
                        visible: root.account.self === true
                        text: "Kamu"
                        tone: "primary"
                        dot: false
                    }
                    Item { Layout.fillWidth: selfPill.visible }
                }
                Text {
                    Layout.fillWidth: true
                    text: root.account.emailText || ""
                    font: Theme.smallFont
                    color: Theme.textMuted
                    elide: Text.ElideRight
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.space2
            LmStatusPill {
                text: root.account.kindLabel || ""
                tone: root.account.kindTone || "neutral"
                dot: false
            }
            LmStatusPill {
                visible: root.account.loginSet === true
                text: root.account.loginLabel || ""
                tone: root.account.loginActive ? "success" : "danger"
            }
        }
        UserFacts {
            Layout.fillWidth: true
            facts: [
                { label: "Usaha", value: root.account.organizationName || "—", link: root.account.organizationAddress || "" },
                { label: "Peran", value: root.account.role || "—" },
                { label: "Terdaftar", value: root.account.created || "—", tooltip: root.account.createdFull || "" },
                { label: "Terakhir aktif", value: root.account.lastSeen || "—", tooltip: root.account.lastSeenFull || "",
                  tone: root.account.online ? "success" : "" },
                { label: "Sesi aktif", value: String(root.account.sessions || 0) }
            ]
        }
        LmDivider { Layout.fillWidth: true }
        Text {
            text: "Tindakan"
            font: Theme.labelFont
            color: Theme.textMuted
            Accessible.role: Accessible.Heading
        }
        UserActionsPanel {
            Layout.fillWidth: true
            actions: root.actions
            account: root.account
        }
        Item { Layout.fillHeight: true }
        LmButton {
            Layout.fillWidth: true
            text: "Buka detail"
            kind: "outline"
            enabled: !root.actions.busy
            onClicked: root.openDetail(root.account.address)
        }
    }
}
