import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Transactions

// "/transaksi": the period's transactions. Wide window: the owner's figures,
// search, filters and table, or the till's figures and table beside the
// new-transaction card. Rail: the summary card and the rows by day; on a
// wide rail the list shares the window with the new-transaction form.
ShellScreen {
    id: root

    readonly property bool split: presentation === "split"
    readonly property bool wide: layout === "sidebar"
    readonly property bool kasir: list.layoutKind === "kasir"

    objectName: "transactionsScreen"
    scrolls: !split
    actions: wide ? (!kasir && list.canCreate ? addButton : null)
                  : (!split && list.showsCreateLink(false) ? addLink : null)

    TransactionsModel {
        id: list
    }
    NewTransactionModel {
        id: form
        stays: true
    }

    // The header's actions: the shell instantiates them in its own Loader.
    Component {
        id: addButton
        LmButton {
            text: "Catat transaksi"
            iconName: "plus-lg"
            onClicked: Router.navigate("/transaksi/new")
        }
    }
    Component {
        id: addLink
        LmIconButton {
            label: "Catat transaksi"
            iconName: "plus-lg"
            round: true
            tone: "primary"
            onClicked: Router.navigate("/transaksi/new")
        }
    }

    // ---- wide window, the owner's view
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.wide && !root.kasir
        spacing: Theme.space5

        SummaryTiles {
            Layout.fillWidth: true
            visible: !list.failed
            model: list
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            LmTextField {
                Layout.preferredWidth: 280
                placeholder: "Cari nomor atau catatan"
                iconName: "search"
                onTextChanged: list.search = text
            }
            LmSegmented {
                label: "Saring transaksi"
                options: list.filterOptions
                value: list.filter
                onActivated: value => list.filter = value
            }
            Item {
                Layout.fillWidth: true
            }
            PeriodSelect {
                Layout.preferredWidth: 180
                model: list
            }
        }
        ScreenState {
            Layout.fillWidth: true
            model: list
        }
        TransactionTable {
            Layout.fillWidth: true
            visible: !list.failed
            model: list
        }
        CappedNote {
            Layout.fillWidth: true
            model: list
        }
    }

    // ---- wide window, the till
    RowLayout {
        Layout.fillWidth: true
        visible: root.wide && root.kasir
        spacing: Theme.space6

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: Theme.space5
            SummaryTiles {
                Layout.fillWidth: true
                visible: !list.failed
                model: list
                kasir: true
            }
            PeriodChips {
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                model: list
            }
            ScreenState {
                Layout.fillWidth: true
                model: list
            }
            TransactionTable {
                Layout.fillWidth: true
                visible: !list.failed
                model: list
                kasir: true
            }
            CappedNote {
                Layout.fillWidth: true
                model: list
            }
        }
        LmCard {
            Layout.preferredWidth: 380
            Layout.alignment: Qt.AlignTop
            visible: list.canCreate
            title: "Catat transaksi"
            TransactionForm {
                Layout.fillWidth: true
                model: form
            }
        }
    }

    // ---- rail
    RailList {
        Layout.fillWidth: true
        Layout.maximumWidth: 720
        Layout.alignment: Qt.AlignHCenter
        visible: !root.wide && !root.split
        model: list
    }

    // ---- wide rail: the list beside the form
    TransactionsSplit {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.split
        model: list

        PaneHeader {
            Layout.fillWidth: true
            visible: form.mayCreate
            title: "Catat transaksi"
        }
        TransactionForm {
            Layout.fillWidth: true
            visible: form.mayCreate
            model: form
        }
        NothingChosen {
            Layout.fillWidth: true
            visible: !form.mayCreate
        }
    }
}
