pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// "/platform/users/$userId": one account, its signed-in devices, what the
// operators did to it, and the actions on it.
ShellScreen {
    id: root

    readonly property bool wide: width >= 900
    property bool copied: false
    // The account's row, read by field name.
    readonly property var acct: account.account

    objectName: "consoleUserScreen"
    model: account

    UserModel {
        id: account
        userId: Router.params.userId || "" // qmllint disable type
    }
    UserActions {
        id: actions
        onSucceeded: account.retryHistory()
    }
    Timer {
        id: copiedTimer
        interval: 1500
        onTriggered: root.copied = false
    }

    RowLayout {
        spacing: Theme.space1
        LmIcon {
            name: "chevron-left"
            size: 14
            color: Theme.primaryText
        }
        LmRouteLink {
            to: "/platform/users"
            text: "Pengguna"
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.wide ? 2 : 1
        columnSpacing: Theme.space4
        rowSpacing: Theme.space3

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space4
            LmAvatar {
                Layout.alignment: Qt.AlignVCenter
                name: root.acct.name || ""
                size: 56
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: "PENGGUNA"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption
                    font.weight: Theme.weightSemiBold
                    font.letterSpacing: 0.8
                    color: Theme.primaryText
                }
                Text {
                    Layout.fillWidth: true
                    text: root.acct.name || ""
                    font: Theme.headingFont
                    color: Theme.text
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.space2
                    Text {
                        height: copyButton.height
                        verticalAlignment: Text.AlignVCenter
                        text: root.acct.emailText || ""
                        font: Theme.bodyFont
                        color: Theme.textMuted
                    }
                    LmIconButton {
                        id: copyButton
                        visible: (root.acct.email || "").length > 0
                        label: "Salin email"
                        iconName: root.copied ? "check-lg" : "clipboard"
                        size: 28
                        iconSize: 14
                        onClicked: {
                            account.copyEmail()
                            root.copied = true
                            copiedTimer.restart()
                        }
                    }
                    LmStatusPill {
                        anchors.verticalCenter: copyButton.verticalCenter
                        text: root.acct.kindLabel || ""
                        tone: root.acct.kindTone || "neutral"
                        dot: false
                    }
                    LmStatusPill {
                        anchors.verticalCenter: copyButton.verticalCenter
                        visible: account.self
                        text: "Kamu"
                        tone: "primary"
                        dot: false
                    }
                }
            }
        }
        LmButton {
            Layout.alignment: root.wide ? (Qt.AlignRight | Qt.AlignVCenter) : Qt.AlignLeft
            text: "Muat ulang"
            kind: "outline"
            iconName: "arrow-clockwise"
            onClicked: account.refresh()
        }
    }

    LmSkeletonRows {
        Layout.fillWidth: true
        visible: account.loading
        count: 6
    }

    GridLayout {
        Layout.fillWidth: true
        visible: account.hasData
        columns: root.wide ? 2 : 1
        columnSpacing: Theme.space4
        rowSpacing: Theme.space4

        LmCard {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 1
            title: "Akun"
            UserFacts {
                Layout.fillWidth: true
                facts: [
                    { label: "Usaha", value: root.acct.organizationName || "—",
                      link: root.acct.organizationAddress || "" },
                    { label: "Peran", value: root.acct.role || "—" },
                    { label: "Status masuk", value: root.acct.loginLabel || "—",
                      tone: root.acct.loginSet && !root.acct.loginActive ? "danger" : "" },
                    { label: "Status karyawan", value: root.acct.employeeLabel || "" },
                    { label: "Terdaftar", value: root.acct.created || "—",
                      tooltip: root.acct.createdFull || "" },
                    { label: "Terakhir aktif", value: root.acct.lastSeen || "—",
                      tooltip: root.acct.lastSeenFull || "",
                      tone: root.acct.online ? "success" : "" }
                ]
            }
        }

        LmCard {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 1
            title: "Tindakan"
            subtitle: account.self ? "" : "Setiap tindakan tercatat di riwayat konsol."
            UserActionsPanel {
                Layout.fillWidth: true
                actions: actions
                account: root.acct
                detailPage: true
            }
        }

        LmCard {
            id: sessionsCard
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 1
            title: "Sesi aktif (" + account.sessions.length + ")"
            subtitle: "Perangkat yang sedang masuk. Token sesi tidak pernah ditampilkan."
            actions: LmButton {
                visible: !account.self && account.sessions.length > 0
                text: "Cabut semua sesi"
                kind: "outline"
                size: "sm"
                enabled: !actions.busy
                onClicked: revokeAllDialog.open()
            }

            LmSkeletonRows {
                Layout.fillWidth: true
                visible: account.sessionsLoading
                count: 2
            }
            RowLayout {
                Layout.fillWidth: true
                visible: account.sessionsFailed
                Text {
                    Layout.fillWidth: true
                    text: "Gagal memuat sesi."
                    font: Theme.bodyFont
                    color: Theme.dangerText
                }
                LmButton {
                    text: "Coba lagi"
                    kind: "outline"
                    size: "sm"
                    onClicked: account.retrySessions()
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: !account.sessionsLoading && !account.sessionsFailed && account.sessions.length === 0
                spacing: 2
                Text {
                    text: "Tidak ada sesi aktif."
                    font: Theme.bodyStrongFont
                    color: Theme.text
                }
                Text {
                    Layout.fillWidth: true
                    text: "Akun ini sedang tidak masuk di perangkat mana pun."
                    font: Theme.smallFont
                    color: Theme.textMuted
                    wrapMode: Text.Wrap
                }
            }
            Repeater {
                model: account.sessions
                UserSessionRow {
                    required property var modelData
                    Layout.fillWidth: true
                    session: modelData
                    canRevoke: !account.self
                    busy: actions.busy
                    revoking: actions.runningSession === modelData.id
                    onRevoke: actions.revokeSession(account.userId, modelData.id)
                }
            }
        }

        LmCard {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 1
            title: "Riwayat konsol"
            subtitle: "Tindakan pengelola layanan pada akun ini."

            LmSkeletonRows {
                Layout.fillWidth: true
                visible: account.historyLoading && account.history.length === 0
                count: 3
                showAvatar: false
            }
            RowLayout {
                Layout.fillWidth: true
                visible: account.historyFailed
                Text {
                    Layout.fillWidth: true
                    text: "Gagal memuat riwayat."
                    font: Theme.bodyFont
                    color: Theme.dangerText
                }
                LmButton {
                    text: "Coba lagi"
                    kind: "outline"
                    size: "sm"
                    onClicked: account.retryHistory()
                }
            }
            Text {
                visible: !account.historyLoading && !account.historyFailed && account.history.length === 0
                text: "Belum ada tindakan dari konsol."
                font: Theme.smallFont
                color: Theme.textMuted
            }
            Repeater {
                model: account.history
                RowLayout {
                    id: step
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Theme.space3
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 6
                        implicitWidth: 8
                        implicitHeight: 8
                        radius: 4
                        color: Theme.toneColor(step.modelData.tone)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Text {
                            Layout.fillWidth: true
                            text: step.modelData.actor + " · " + step.modelData.action
                            font: Theme.bodyFont
                            color: Theme.text
                            wrapMode: Text.Wrap
                        }
                        Text {
                            text: step.modelData.time
                            font: Theme.captionFont
                            color: Theme.textMuted
                            HoverHandler { id: timeHover }
                            ConsoleTip { shown: timeHover.hovered; text: step.modelData.tooltip }
                        }
                    }
                }
            }
            LmButton {
                visible: account.historyHasMore
                text: "Muat lagi"
                kind: "outline"
                size: "sm"
                busy: account.historyLoading
                onClicked: account.loadMoreHistory()
            }
        }
    }

    // The same question the actions panel asks for this action.
    readonly property var revokeAllConfirm: {
        const item = actions.itemsFor(root.acct, true).find(entry => entry.key === "revokeAll")
        return item ? item.confirm : ({ title: "", text: "", confirmText: "" })
    }
    Connections {
        target: actions
        function onSucceeded() {
            if (revokeAllDialog.visible)
                revokeAllDialog.close()
        }
    }
    LmConfirmDialog {
        id: revokeAllDialog
        title: root.revokeAllConfirm.title
        text: root.revokeAllConfirm.text
        confirmText: root.revokeAllConfirm.confirmText
        busy: actions.busy
        onConfirmed: actions.run("revokeAll", account.userId)
    }
}
