import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Account

// "Hapus akun masuk?": the owner's own login, confirmed by typing HAPUS
// exactly. Closing forgets what was typed.
LmDialog {
    id: root

    required property ProfileModel model
    property bool wide: true

    objectName: "deleteAccountDialog"
    title: "Hapus akun masuk?"
    text: wide ? "Ketik HAPUS. Sesi, login, dan keanggotaan dihapus. Bukan hapus usaha."
               : "Sesi, login, dan keanggotaan dihapus. Bukan hapus usaha."
    dismissable: !model.deleting
    onClosed: confirmField.text = ""
    onOpened: confirmField.field.forceActiveFocus()

    LmTextField {
        id: confirmField
        Layout.fillWidth: true
        label: "Ketik HAPUS"
        placeholder: "HAPUS"
        inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText
        onAccepted: if (root.model.deleteConfirmed(text) && !root.model.deleting) root.model.deleteAccount(text)
    }

    buttons: [
        LmButton {
            kind: "outline"
            text: root.wide ? "Tutup" : "Batal"
            enabled: !root.model.deleting
            onClicked: root.close()
        },
        LmButton {
            objectName: "confirmDeleteAccount"
            kind: "danger"
            text: "Hapus akun"
            busy: root.model.deleting
            enabled: root.model.deleteConfirmed(confirmField.text) && !root.model.deleting
            onClicked: root.model.deleteAccount(confirmField.text)
        }
    ]
}
