import QtQuick
import Lumora.Common
import Lumora.Jobs

// The questions asked before changing a job, all through the screen's one
// JobActions (its single guard). A dialog closes when its action succeeded;
// on a failure it stays, and the toast says why.
Item {
    id: root

    required property JobActions actions
    property string jobId: ""

    // row: {id, acceptText}
    function askAccept(row) {
        jobId = row.id
        acceptDialog.text = row.acceptText
        acceptDialog.open()
    }
    function askReject(id) {
        jobId = id
        rejectDialog.open()
    }
    function askCancel(id) {
        jobId = id
        cancelDialog.open()
    }

    Connections {
        target: root.actions
        function onSucceeded(action) {
            for (const dialog of [acceptDialog, rejectDialog, cancelDialog]) {
                if (dialog.visible)
                    dialog.close()
            }
        }
    }

    LmConfirmDialog {
        id: acceptDialog
        objectName: "acceptDialog"
        title: "Terima pekerjaan?"
        confirmText: JobTexts.action("accept")
        busy: root.actions.busy
        onConfirmed: root.actions.accept(root.jobId)
    }
    LmConfirmDialog {
        id: rejectDialog
        objectName: "rejectDialog"
        title: "Tolak pekerjaan?"
        text: "Alasan wajib. Pekerjaan ditolak tidak masuk gaji."
        cancelText: "Tutup"
        confirmText: JobTexts.action("reject")
        danger: true
        reasonRequired: true
        reasonPlaceholder: "Alasan penolakan"
        busy: root.actions.busy
        onConfirmed: reason => root.actions.reject(root.jobId, reason)
    }
    LmConfirmDialog {
        id: cancelDialog
        objectName: "cancelDialog"
        title: "Batalkan pekerjaan?"
        text: "Alasan wajib. Pekerjaan dibatalkan tidak dihitung gaji."
        cancelText: "Tutup"
        confirmText: JobTexts.action("cancel")
        danger: true
        reasonRequired: true
        busy: root.actions.busy
        onConfirmed: reason => root.actions.cancel(root.jobId, reason)
    }
}
