import QtQuick
import Lumora.Common
import Lumora.Organization

// The questions and forms of one employee, all through the screen's one
// EmployeeActions (its single guard). A dialog closes when its action
// succeeded; after a failure it stays with what was typed.
Item {
    id: root

    required property EmployeeModel model
    required property EmployeeActions actions

    function askDisable() { disableDialog.open() }
    function askCreateLogin() { loginDialog.open() }
    function askDeleteLogin() { deleteDialog.open() }
    function edit() {
        formModel.startEditFrom(root.model.detail())
        formDialog.open()
    }
    // Another person is shown: nothing typed for the last one stays.
    function closeAll() {
        for (const dialog of [disableDialog, loginDialog, deleteDialog, formDialog]) {
            if (dialog.visible)
                dialog.close()
        }
    }

    Connections {
        target: root.actions
        function onSucceeded(action) {
            for (const dialog of [disableDialog, loginDialog, deleteDialog]) {
                if (dialog.visible)
                    dialog.close()
            }
        }
    }
    Connections {
        target: root.model
        function onEmployeeIdChanged() { root.closeAll() }
    }

    EmployeeFormModel {
        id: formModel
    }

    LmConfirmDialog {
        id: disableDialog
        title: "Nonaktifkan karyawan ini?"
        text: "Akun masuk juga dinonaktifkan. Riwayat tetap tersimpan."
        confirmText: "Nonaktifkan"
        danger: true
        busy: root.actions.busy
        onConfirmed: root.actions.disable(root.model.employeeId)
    }
    LoginDialog {
        id: loginDialog
        model: root.model
        actions: root.actions
    }
    DeleteLoginDialog {
        id: deleteDialog
        model: root.model
        actions: root.actions
    }
    EmployeeFormDialog {
        id: formDialog
        form: formModel
    }
}
