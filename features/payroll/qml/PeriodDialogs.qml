import QtQuick
import Lumora.Common
import Lumora.Payroll

// The questions before marking a period paid or cancelling it. Both go
// through the screen's PeriodActions (its single guard); a dialog closes
// when its action succeeded and stays on a failure, the toast saying why.
Item {
    id: root

    required property PeriodActions actions
    required property string periodId

    function askMarkPaid() { markPaidDialog.open() }
    function askCancel() { cancelDialog.open() }

    Connections {
        target: root.actions
        function onSucceeded(action) {
            if (action === "markPaid")
                markPaidDialog.close()
            else if (action === "cancel")
                cancelDialog.close()
        }
    }

    LmConfirmDialog {
        id: markPaidDialog
        title: "Tandai gaji sudah dibayar?"
        text: "Setelah ditandai dibayar, gaji bulan ini tidak bisa diubah."
        cancelText: "Tutup"
        confirmText: "Tandai dibayar"
        busy: root.actions.busy
        onConfirmed: root.actions.markPaid(root.periodId)
    }
    LmConfirmDialog {
        id: cancelDialog
        title: "Batalkan gaji bulan ini?"
        text: "Hanya sebelum ditandai dibayar."
        cancelText: "Tutup"
        confirmText: "Batalkan gaji bulan ini"
        danger: true
        busy: root.actions.busy
        onConfirmed: root.actions.cancel(root.periodId)
    }
}
