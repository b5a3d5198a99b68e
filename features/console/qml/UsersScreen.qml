pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// "/platform/users": every login account; the search, filters and order live
// in the address. A row opens the quick view beside the list.
ShellScreen {
    id: root

    readonly property bool wide: width >= 900
    property string quickUserId: ""

    objectName: "consoleUsersScreen"
    model: users

    UsersModel {
        id: users
        search: Router.search
    }
    UserActions {
        id: actions
    }

    function go(search) {
        Router.replace(Router.formatAddress("/platform/users", search))
    }
    function clearSearch() {
        searchField.text = ""
        commit.stop()
        root.go(users.searchWith("q", ""))
    }
    function openQuick(userId) {
        root.quickUserId = userId
        quickView.open()
    }

    Timer {
        id: commit
        interval: 300
        onTriggered: {
            const applied = users.appliedSearch(searchField.text)
            if (applied !== undefined)
                root.go(users.searchWith("q", applied))
        }
    }

    ConsolePageHeader {
        Layout.fillWidth: true
        eyebrow: "Kelola"
        title: "Pengguna"
        subtitle: users.subtitle

        LmButton {
            text: "Muat ulang"
            kind: "outline"
            iconName: "arrow-clockwise"
            busy: users.refreshing && !users.waiting
            busyText: "Muat ulang"
            onClicked: users.refresh()
        }
        LmButton {
            text: "Ekspor CSV"
            kind: "outline"
            iconName: "download"
            enabled: users.count > 0
            busy: users.exporting
            onClicked: users.exportCsv()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        Text {
            text: "Saring cepat"
            font: Theme.labelFont
            color: Theme.textMuted
        }
        GridLayout {
            Layout.fillWidth: true
            columns: root.wide ? 6 : 3
            columnSpacing: Theme.space2
            rowSpacing: Theme.space2
            Repeater {
                model: users.cards
                Rectangle {
                    id: card
                    required property var modelData
                    Layout.fillWidth: true
                    implicitHeight: 64
                    radius: Theme.radiusLg
                    color: modelData.selected ? Theme.primarySoft : (press.hovered ? Theme.surfaceHover : Theme.surface)
                    border.width: 1
                    border.color: modelData.selected ? Theme.primary : Theme.border
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label + " " + modelData.count
                    Accessible.onPressAction: root.go(users.searchWithCard(card.modelData.key))
                    activeFocusOnTab: true
                    Keys.onReturnPressed: root.go(users.searchWithCard(card.modelData.key))
                    Keys.onSpacePressed: root.go(users.searchWithCard(card.modelData.key))
                    LmFocusRing { anchors.fill: parent; shown: card.activeFocus }
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: Theme.space3
                        spacing: 0
                        Text {
                            Layout.fillWidth: true
                            text: card.modelData.label
                            font: Theme.smallFont
                            color: card.modelData.selected ? Theme.primaryText : Theme.textMuted
                            elide: Text.ElideRight
                        }
                        Text {
                            text: String(card.modelData.count)
                            font: Theme.titleFont
                            color: Theme.text
                        }
                    }
                    HoverHandler { id: press; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: root.go(users.searchWithCard(card.modelData.key)) }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space1
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space2
            LmTextField {
                id: searchField
                Layout.fillWidth: true
                objectName: "Cari pengguna"
                label: "Cari pengguna"
                placeholder: "Cari nama atau email…"
                iconName: "search"
                maximumLength: 80
                text: users.query
                onTextEdited: commit.restart()
                Keys.onEscapePressed: event => {
                    if (text.length === 0) {
                        event.accepted = false
                        return
                    }
                    root.clearSearch()
                }
            }
            LmIconButton {
                Layout.alignment: Qt.AlignBottom
                visible: searchField.text.length > 0
                label: "Hapus pencarian"
                iconName: "x-lg"
                round: true
                onClicked: root.clearSearch()
            }
        }
        Text {
            visible: users.needsLongerSearch(searchField.text)
            text: "Ketik minimal 2 huruf untuk mencari."
            font: Theme.captionFont
            color: Theme.textMuted
        }
    }

    Flow {
        Layout.fillWidth: true
        spacing: Theme.space4
        LmSegmented {
            label: "Jenis akun"
            options: users.kindOptions
            value: users.kind
            onActivated: value => root.go(users.searchWith("kind", value))
        }
        LmSegmented {
            label: "Status masuk"
            options: users.loginOptions
            value: users.login
            onActivated: value => root.go(users.searchWith("login", value))
        }
        LmSelect {
            width: 200
            label: "Urutkan"
            options: users.sortOptions
            value: users.sort
            onActivated: value => root.go(users.searchWith("sort", value))
        }
        LmButton {
            visible: users.narrowed
            text: "Hapus filter"
            kind: "ghost"
            iconName: "x-lg"
            onClicked: root.go(users.searchCleared(false))
        }
    }

    LmSkeletonRows {
        Layout.fillWidth: true
        visible: users.waiting
        count: 6
    }

    ColumnLayout {
        id: emptyState
        Layout.fillWidth: true
        visible: users.hasData && users.count === 0
        readonly property bool nothingAtAll: users.total === 0 && users.query.length === 0
        readonly property bool filtered: users.query.length > 0 || users.narrowed
        spacing: Theme.space2
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.space8
            text: emptyState.nothingAtAll ? "Belum ada pengguna." : "Tidak ada pengguna yang cocok."
            font: Theme.bodyStrongFont
            color: Theme.text
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            visible: !emptyState.nothingAtAll
            text: "Coba kata lain atau hapus filter."
            font: Theme.smallFont
            color: Theme.textMuted
        }
        LmButton {
            Layout.alignment: Qt.AlignHCenter
            visible: !emptyState.nothingAtAll && emptyState.filtered
            text: "Hapus filter"
            kind: "outline"
            onClicked: {
                searchField.text = ""
                root.go(users.searchCleared(true))
            }
        }
    }

    LmCard {
        id: table
        Layout.fillWidth: true
        visible: users.count > 0
        padding: 0
        spacing: 0
        opacity: users.dimmed ? 0.55 : 1

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.space4
            Layout.rightMargin: Theme.space4
            Layout.topMargin: Theme.space3
            Layout.bottomMargin: Theme.space2
            visible: root.wide
            spacing: Theme.space3
            Repeater {
                model: [
                    { title: "Pengguna", width: -1 }, { title: "Jenis", width: 140 },
                    { title: "Usaha", width: 160 }, { title: "Peran", width: 96 },
                    { title: "Status masuk", width: 140 }, { title: "Terakhir aktif", width: 120 },
                    { title: "Sesi", width: 40 }, { title: "", width: 96 }
                ]
                Text {
                    required property var modelData
                    Layout.fillWidth: modelData.width < 0
                    Layout.preferredWidth: modelData.width < 0 ? 200 : modelData.width
                    text: modelData.title
                    font: Theme.captionFont
                    color: Theme.textMuted
                }
            }
        }

        Repeater {
            model: users.rows
            UsersTableRow {
                required property var modelData
                Layout.fillWidth: true
                account: modelData
                wide: root.wide
                onQuickView: root.openQuick(modelData.userId)
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        visible: users.count > 0
        spacing: Theme.space3
        Text {
            text: users.footer
            font: Theme.smallFont
            color: Theme.textMuted
        }
        Item { Layout.fillWidth: true }
        Text {
            visible: users.capWarning.length > 0
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            text: users.capWarning
            font: Theme.smallFont
            color: Theme.warningText
            wrapMode: Text.Wrap
        }
        Text {
            visible: users.capWarning.length === 0 && root.wide
            text: "Enter untuk lihat cepat"
            font: Theme.captionFont
            color: Theme.textSubtle
        }
    }

    UserQuickView {
        id: quickView
        actions: actions
        account: root.quickUserId.length > 0 && users.rows ? users.rowFor(root.quickUserId) : ({})
        onOpenDetail: address => {
            quickView.close()
            Router.navigate(address)
        }
    }
}
