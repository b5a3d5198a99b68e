pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// "/platform/activity": every console action, newest first, by day; the
// kind of action and the search live in the address.
ShellScreen {
    id: root

    readonly property bool wideRows: width >= 720

    objectName: "consoleActivityScreen"
    model: activity

    ActivityModel {
        id: activity
        search: Router.search
    }

    function clearSearch() {
        searchField.text = ""
        commit.stop()
        root.applyFilter(activity.action, "")
    }

    function applyFilter(action, query) {
        Router.replace(Router.formatAddress("/platform/activity", activity.searchFor(action, query)))
    }

    ConsolePageHeader {
        Layout.fillWidth: true
        eyebrow: "Jejak audit"
        title: "Aktivitas"
        subtitle: "Semua tindakan pengelola layanan di konsol, yang terbaru di atas."

        RefreshPill {
            stamp: activity.refreshText
            busy: activity.refreshing
            onClicked: activity.refresh()
        }
        LmButton {
            text: "Ekspor CSV"
            kind: "outline"
            iconName: "download"
            enabled: activity.count > 0
            busy: activity.exporting
            onClicked: activity.exportCsv()
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.wideRows ? 2 : 1
        columnSpacing: Theme.space4
        rowSpacing: Theme.space3

        LmSegmented {
            label: "Jenis tindakan"
            options: activity.actionOptions
            value: activity.action
            onActivated: value => root.applyFilter(value, searchField.text)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space2
            LmTextField {
                id: searchField
                Layout.fillWidth: true
                objectName: "Cari aktivitas"
                placeholder: "Cari usaha, pengguna, atau pelaku"
                iconName: "search"
                maximumLength: 80
                text: activity.query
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
                visible: searchField.text.length > 0
                label: "Hapus pencarian"
                iconName: "x-lg"
                round: true
                onClicked: root.clearSearch()
            }
        }
    }

    Timer {
        id: commit
        interval: 300
        onTriggered: root.applyFilter(activity.action, searchField.text)
    }

    LmSkeletonRows {
        Layout.fillWidth: true
        visible: activity.loading
        count: 8
    }

    ColumnLayout {
        id: emptyState
        Layout.fillWidth: true
        visible: activity.hasData && activity.count === 0
        spacing: Theme.space2
        readonly property bool filtered: activity.action.length > 0 || activity.query.length > 0
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.space8
            text: emptyState.filtered ? "Tidak ada yang cocok." : "Belum ada aktivitas."
            font: Theme.bodyStrongFont
            color: Theme.text
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: emptyState.filtered ? "Coba kata lain, atau tampilkan semua jenis."
                                  : "Tindakan di konsol tercatat otomatis di sini."
            font: Theme.smallFont
            color: Theme.textMuted
        }
        LmButton {
            Layout.alignment: Qt.AlignHCenter
            visible: emptyState.filtered
            text: "Tampilkan semua"
            kind: "outline"
            onClicked: {
                searchField.text = ""
                root.applyFilter("", "")
            }
        }
    }

    Repeater {
        model: activity.groups
        LmCard {
            id: day
            required property var modelData
            Layout.fillWidth: true
            title: modelData.heading
            opacity: activity.dimmed ? 0.55 : 1
            actions: Text {
                text: day.modelData.count + " tindakan"
                font: Theme.captionFont
                color: Theme.textMuted
            }
            Repeater {
                model: day.modelData.entries
                ActivityEntry {
                    required property var modelData
                    Layout.fillWidth: true
                    entry: modelData
                    showEmail: root.wideRows
                    onNavigateTo: address => Router.navigate(address)
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        visible: activity.count > 0
        spacing: Theme.space3
        Text {
            text: activity.count + " ditampilkan"
            font: Theme.smallFont
            color: Theme.textMuted
        }
        Item { Layout.fillWidth: true }
        LmButton {
            visible: activity.hasMore
            text: "Muat lagi"
            kind: "outline"
            busy: activity.loadingMore
            onClicked: activity.loadMore()
        }
        Text {
            visible: !activity.hasMore
            text: activity.footerText
            font: Theme.smallFont
            color: Theme.textSubtle
        }
    }
}
