import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// "Hapus akun masuk?": confirmed by typing HAPUS exactly. The person stays
// on record, switched off. Closing forgets what was typed.
LmDialog {
    id: root

    required property EmployeeModel model
    required property EmployeeActions actions

    title: "Hapus akun masuk?"
    text: "Ketik HAPUS. Karyawan tetap tercatat, status nonaktif. Bukan hapus usaha."
    dismissable: !actions.busy
    onClosed: confirmField.text = ""
    onOpened: confirmField.focusField()

    LmTextField {
        id: confirmField
        Layout.fillWidth: true
        label: "Ketik HAPUS"
    }

    buttons: [
        LmButton {
            kind: "outline"
            text: "Tutup"
            enabled: !root.actions.busy
            onClicked: root.close()
        },
        LmButton {
            kind: "danger"
            text: "Hapus akun"
            busy: root.actions.busy
            enabled: root.actions.deleteConfirmed(confirmField.text) || root.actions.busy
            onClicked: root.actions.deleteLogin(root.model.employeeId, confirmField.text)
        }
    ]
}
