import QtQuick
import Lumora.Common
import Lumora.CashAdvances

// The questions a screen asks before changing an advance, all going through
// the screen's one AdvanceActions (its single guard). A dialog closes when
// its action succeeded; on a failure it stays, and the toast says why.
Item {
    id: root

    required property AdvanceActions actions
    // The table asks for "Alasan penolakan"; the advance screen for
    // "Minimal 3 huruf".
    property string rejectPlaceholder: "Minimal 3 huruf"

    property string advanceId: ""
    property string employeeId: ""

    function askApprove(row) {
        advanceId = row.id
        approveDialog.text = row.confirmText
        approveDialog.open()
    }
    function askDisburse(row) {
        advanceId = row.id
        disburseDialog.text = row.confirmText
        disburseDialog.open()
    }
    function askReject(row) {
        advanceId = row.id
        rejectDialog.open()
    }
    function askCancel(id) {
        advanceId = id
        cancelDialog.open()
    }
    function askPayment(id) {
        advanceId = id
        paymentDialog.open()
    }
    function askPayAll(id, employee, title) {
        advanceId = id
        employeeId = employee
        payAllDialog.title = title
        payAllDialog.open()
    }

    Connections {
        target: root.actions
        function onSucceeded(action) {
            for (const dialog of [approveDialog, disburseDialog, rejectDialog, cancelDialog,
                                  paymentDialog, payAllDialog]) {
                if (dialog.visible)
                    dialog.close()
            }
        }
    }

    LmConfirmDialog {
        id: approveDialog
        title: "Setujui kasbon?"
        confirmText: AdvanceTexts.action("approve")
        busy: root.actions.busy
        onConfirmed: root.actions.approve(root.advanceId)
    }
    LmConfirmDialog {
        id: disburseDialog
        title: "Cairkan kasbon?"
        confirmText: AdvanceTexts.action("disburse")
        busy: root.actions.busy
        onConfirmed: root.actions.disburse(root.advanceId)
    }
    LmConfirmDialog {
        id: rejectDialog
        title: "Tolak kasbon?"
        text: "Alasan wajib. Kasbon ditolak tidak menjadi utang."
        cancelText: "Tutup"
        confirmText: AdvanceTexts.action("reject")
        danger: true
        reasonRequired: true
        reasonPlaceholder: root.rejectPlaceholder
        busy: root.actions.busy
        onConfirmed: reason => root.actions.reject(root.advanceId, reason)
    }
    LmConfirmDialog {
        id: cancelDialog
        title: "Batalkan kasbon?"
        text: "Alasan wajib. Hanya pengajuan atau yang disetujui, sebelum dicairkan."
        cancelText: "Tutup"
        confirmText: AdvanceTexts.action("cancel")
        danger: true
        reasonRequired: true
        busy: root.actions.busy
        onConfirmed: reason => root.actions.cancel(root.advanceId, reason)
    }
    PaymentDialog {
        id: paymentDialog
        title: AdvanceTexts.action("recordPayment")
        text: "Jumlah tidak boleh melebihi sisa."
        actions: root.actions
        onSubmitted: (amount, note) => root.actions.recordPayment(root.advanceId, amount, note)
    }
    PaymentDialog {
        id: payAllDialog
        text: "Dibagi ke kasbon terlama dulu. Untuk pembayaran tunai di luar gaji. Potongan gaji tercatat otomatis saat gaji ditandai dibayar."
        actions: root.actions
        onSubmitted: (amount, note) => root.actions.payAll(root.advanceId, root.employeeId, amount, note)
    }
}
