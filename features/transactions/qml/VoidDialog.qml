import QtQuick
import Lumora.Common
import Lumora.Transactions

// Voiding asks for a reason. The dialog closes when the void succeeded; on a
// failure it stays with the reason, and the toast says why. Closing it
// empties the reason.
LmConfirmDialog {
    id: root

    required property TransactionModel model
    required property TransactionActions actions

    title: "Batalkan transaksi?"
    text: "Alasan wajib. Transaksi batal tetap tampil, tapi tidak masuk ringkasan."
    cancelText: "Tutup"
    confirmText: "Batalkan transaksi"
    danger: true
    reasonRequired: true
    reasonLabel: "Alasan pembatalan"
    reasonPlaceholder: "Minimal 3 huruf"
    busy: actions.busy

    onConfirmed: reason => root.actions.voidTransaction(root.model.transactionId, reason)
    onClosed: reason = ""

    Connections {
        target: root.actions
        function onSucceeded(action) {
            if (action === "void" && root.visible)
                root.close()
        }
    }
}
