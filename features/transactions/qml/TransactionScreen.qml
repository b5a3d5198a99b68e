import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Transactions

// The "qmllint disable type" line reads a field of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// "/transaksi/{id}": one transaction with "Ubah" and "Batalkan transaksi"
// while it is posted and the viewer may. While it loads, a cached list row
// stands in, without actions. On a wide rail it fills the split view's
// right pane beside the list.
ShellScreen {
    id: root

    readonly property bool split: presentation === "split"
    // Where the shell gives the header no action area, "Ubah" sits above
    // the content.
    readonly property bool headerHoldsActions: layout === "sidebar" || presentation === "nested"

    objectName: "transactionScreen"
    model: split ? null : detail
    loadingRows: split ? 0 : 4
    scrolls: !split
    actions: headerHoldsActions && detail.canEdit ? editAction : null

    TransactionModel {
        id: detail
        transactionId: Router.params.transactionId || "" // qmllint disable type
    }
    TransactionActions {
        id: changes
    }
    TransactionsModel {
        id: list
        // Only the split view shows the list.
        active: root.split
    }

    // The shell header instantiates this Component in its own Loader, which
    // in Qt 6.4 refuses bound components; without the bound pragma qmllint
    // reports this file's ids as unqualified, though they resolve here.
    // qmllint disable unqualified
    Component {
        id: editAction
        LmButton {
            kind: "outline"
            text: "Ubah"
            iconName: "pencil"
            enabled: !changes.busy
            onClicked: editSheet.open()
        }
    }
    // qmllint enable unqualified

    // ---- a page of its own
    ColumnLayout {
        Layout.fillWidth: true
        Layout.maximumWidth: 720
        Layout.alignment: Qt.AlignHCenter
        visible: !root.split && detail.hasTransaction
        spacing: Theme.space4

        LmButton {
            Layout.alignment: Qt.AlignRight
            visible: !root.headerHoldsActions && detail.canEdit
            kind: "outline"
            text: "Ubah"
            iconName: "pencil"
            enabled: !changes.busy
            onClicked: editSheet.open()
        }
        TransactionDetail {
            Layout.fillWidth: true
            model: detail
            busy: changes.busy
            onVoidRequested: voidDialog.open()
        }
    }

    // ---- wide rail: beside the list
    TransactionsSplit {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.split
        model: list
        selectedId: detail.transactionId

        PaneHeader {
            Layout.fillWidth: true
            title: "Detail transaksi"
            closes: true
        }
        ScreenState {
            Layout.fillWidth: true
            model: detail
            loadingRows: 4
        }
        LmButton {
            Layout.alignment: Qt.AlignRight
            visible: detail.hasTransaction && detail.canEdit
            kind: "outline"
            text: "Ubah"
            iconName: "pencil"
            enabled: !changes.busy
            onClicked: editSheet.open()
        }
        TransactionDetail {
            Layout.fillWidth: true
            visible: detail.hasTransaction
            model: detail
            busy: changes.busy
            onVoidRequested: voidDialog.open()
        }
    }

    EditSheet {
        id: editSheet
        model: detail
        actions: changes
    }
    VoidDialog {
        id: voidDialog
        model: detail
        actions: changes
    }
}
