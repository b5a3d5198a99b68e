pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// "/platform/organizations": every organization with its usage against the
// plan's limits; search, filters and order live in the address.
ShellScreen {
    id: root

    readonly property bool wide: width >= 1000

    objectName: "consoleOrganizationsScreen"
    model: orgs

    OrganizationsModel {
        id: orgs
        search: Router.search
    }
    OrganizationActions { id: orgActions }

    SearchKey {
        window: root.Window.window
        onActivated: searchField.focusField()
    }

    function clearSearch() {
        searchField.text = ""
        commit.stop()
        Router.replace(orgs.addressWithQuery(""))
    }

    function resetAll() {
        searchField.text = ""
        commit.stop()
        Router.replace(orgs.resetAddress())
    }

    ConsolePageHeader {
        Layout.fillWidth: true
        eyebrow: "Kelola"
        title: "Usaha"
        titleNote: orgs.hasData ? String(orgs.total) : ""
        subtitle: "Semua usaha yang memakai Lumora. Hanya jumlah dan tanggal, bukan uang."

        LmButton {
            text: "Ekspor CSV"
            kind: "outline"
            iconName: "download"
            enabled: orgs.shownCount > 0
            onClicked: orgs.exportShown()
        }
    }

    // On a narrow window the cards scroll sideways in one row.
    Flickable {
        id: cardStrip
        Layout.fillWidth: true
        implicitHeight: cardRow.implicitHeight
        contentWidth: cardRow.implicitWidth
        interactive: contentWidth > width
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        RowLayout {
            id: cardRow
            width: Math.max(implicitWidth, cardStrip.width)
            spacing: Theme.space3
            Accessible.role: Accessible.Grouping
            Accessible.name: "Saring cepat"
            Repeater {
                model: orgs.quickCards
                QuickFilterCard {
                    required property var modelData
                    Layout.fillWidth: root.wide
                    Layout.preferredWidth: root.wide ? 100 : 112
                    label: modelData.label
                    count: modelData.count
                    chosen: modelData.chosen
                    tone: modelData.key === "suspended" || modelData.key === "at_limit" ? "danger"
                        : modelData.key === "near_limit" || modelData.key === "past_due" ? "warning" : "neutral"
                    onClicked: Router.replace(orgs.addressWithQuickFilter(modelData.key))
                }
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.wide ? 5 : 2
        columnSpacing: Theme.space3
        rowSpacing: Theme.space3
        RowLayout {
            Layout.fillWidth: true
            Layout.columnSpan: root.wide ? 1 : 2
            spacing: Theme.space2
            LmTextField {
                id: searchField
                Layout.fillWidth: true
                placeholder: "Cari nama usaha"
                iconName: "search"
                maximumLength: 80
                text: orgs.query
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
        LmSegmented {
            Layout.columnSpan: root.wide ? 1 : 2
            label: "Status usaha"
            options: orgs.statusOptions
            value: orgs.status
            onActivated: value => Router.replace(orgs.addressWithStatus(value))
        }
        LmSelect {
            Layout.preferredWidth: root.wide ? 150 : -1
            Layout.fillWidth: !root.wide
            placeholder: "Semua paket"
            options: orgs.planOptions
            value: orgs.plan
            onActivated: value => Router.replace(orgs.addressWith("plan", value))
        }
        LmSelect {
            Layout.preferredWidth: root.wide ? 150 : -1
            Layout.fillWidth: !root.wide
            placeholder: "Semua tanda"
            options: orgs.segmentOptions
            value: orgs.segment
            onActivated: value => Router.replace(orgs.addressWith("segment", value))
        }
        LmSelect {
            Layout.preferredWidth: root.wide ? 250 : -1
            Layout.fillWidth: !root.wide
            Layout.columnSpan: root.wide ? 1 : 2
            placeholder: "Urutkan"
            valuePrefix: "Urutkan: "
            options: orgs.sortOptions
            value: orgs.sortPreset
            onActivated: value => Router.replace(orgs.addressWithSortPreset(value))
        }
    }

    Timer {
        id: commit
        interval: 250
        onTriggered: Router.replace(orgs.addressWithQuery(searchField.text))
    }

    OrganizationSelectionBar {
        Layout.fillWidth: true
        visible: orgs.selectedCount > 0
        list: orgs
    }

    LmSkeletonRows {
        Layout.fillWidth: true
        visible: orgs.loading
        count: 6
    }

    ColumnLayout {
        id: emptyState
        Layout.fillWidth: true
        visible: orgs.hasData && orgs.shownCount === 0
        spacing: Theme.space2
        readonly property bool none: orgs.total === 0
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.space8
            text: emptyState.none ? "Belum ada usaha." : "Tidak ada usaha yang cocok."
            font: Theme.bodyStrongFont
            color: Theme.text
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: emptyState.none ? "Usaha muncul di sini setelah Owner mendaftar."
                                  : "Coba ubah pencarian atau filter."
            font: Theme.smallFont
            color: Theme.textMuted
        }
        LmButton {
            Layout.alignment: Qt.AlignHCenter
            visible: !emptyState.none
            text: "Reset filter"
            kind: "outline"
            onClicked: root.resetAll()
        }
    }

    OrganizationsTable {
        Layout.fillWidth: true
        visible: root.wide && orgs.shownCount > 0
        list: orgs
        onQuickView: id => {
            orgs.openQuickView(id)
            quickView.open()
        }
        onOpenDetail: address => Router.navigate(address)
    }

    Repeater {
        model: root.wide ? [] : orgs.rows
        OrganizationCard {
            required property var modelData
            Layout.fillWidth: true
            row: modelData
            selectionLocked: orgs.segmentBusy
            onClicked: {
                orgs.openQuickView(modelData.id)
                quickView.open()
            }
            onToggleSelected: orgs.toggleSelected(modelData.id)
            onOpenDetail: Router.navigate(modelData.address)
        }
    }

    RowLayout {
        Layout.fillWidth: true
        visible: orgs.hasData && orgs.total > 0
        spacing: Theme.space3
        Text {
            text: orgs.footerText
            font: Theme.smallFont
            color: Theme.textMuted
        }
        Item { Layout.fillWidth: true }
        Row {
            visible: root.wide
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Klik baris untuk lihat ringkas, atau tekan"
                font: Theme.smallFont
                color: Theme.textSubtle
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: keyCap.implicitWidth + 12
                height: 20
                radius: 4
                color: Theme.surfaceMuted
                border.width: 1
                border.color: Theme.border
                Text {
                    id: keyCap
                    anchors.centerIn: parent
                    text: "Enter"
                    font: Theme.captionFont
                    color: Theme.textMuted
                }
            }
        }
        LmButton {
            visible: !root.wide && orgs.filtered
            text: "Reset filter"
            kind: "quiet"
            size: "sm"
            onClicked: root.resetAll()
        }
    }

    OrganizationQuickView {
        id: quickView
        list: orgs
        actions: orgActions
        onSuspendRequested: (id, name) => suspendDialog.openFor(id, name)
    }

    SuspendOrganizationDialog {
        id: suspendDialog
        actions: orgActions
    }
}
