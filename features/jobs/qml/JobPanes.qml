import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Jobs

// Everything that opens over a job: the questions, the edits, "Pilihan
// lain" (a dialog, or a sheet on a phone), the receipt camera and the
// enlarged photo, all through one JobActions. `act` runs an action key of
// the bar or the menu.
Item {
    id: root

    required property JobModel model
    required property JobActions actions
    property bool phone: false

    function act(key) {
        const id = root.model.jobId
        switch (key) {
        case "accept":
            root.actions.accept(id)
            break
        case "complete":
            root.actions.complete(id)
            break
        case "reject":
            dialogs.askReject(id)
            break
        case "cancel":
            dialogs.askCancel(id)
            break
        case "edit":
            editDialog.amountOnly = false
            editDialog.open()
            break
        case "amountOnly":
            editDialog.amountOnly = true
            editDialog.open()
            break
        case "receipt":
            camera.open()
            break
        }
    }
    function openMore() {
        if (root.phone)
            moreSheet.open()
        else
            moreDialog.open()
    }
    function enlarge() {
        photoDialog.open()
    }
    function pick(key) {
        moreSheet.close()
        moreDialog.close()
        root.act(key)
    }

    Connections {
        target: root.actions
        function onSucceeded(action) {
            if (action === "receipt")
                camera.close()
        }
    }

    JobDialogs {
        id: dialogs
        actions: root.actions
    }
    JobEditDialog {
        id: editDialog
        model: root.model
        actions: root.actions
    }
    LmDialog {
        id: moreDialog
        title: root.model.description
        MoreActionsList {
            Layout.fillWidth: true
            model: root.model
            onTriggered: key => root.pick(key)
        }
    }
    LmSheet {
        id: moreSheet
        title: root.model.description
        MoreActionsList {
            Layout.fillWidth: true
            model: root.model
            onTriggered: key => root.pick(key)
        }
    }
    ReceiptCamera {
        id: camera
        submitLabel: "Kirim nota"
        disabled: root.actions.busy
        onSubmitted: jpeg => root.actions.uploadReceipt(root.model.jobId, jpeg)
    }
    PhotoDialog {
        id: photoDialog
        source: root.model.photoSource
    }
}
