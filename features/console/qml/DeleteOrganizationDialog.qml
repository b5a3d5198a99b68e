import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Console

// "Hapus usaha ini selamanya?": the organization goes only once its name is
// typed exactly (blanks around it aside).
LmDialog {
    id: root

    required property OrganizationActions actions
    property string orgId: ""
    property string orgName: ""
    readonly property bool sending: actions.running === "delete"

    title: "Hapus usaha ini selamanya?"
    text: "Semua data usaha ini terhapus: absensi, pekerjaan, kasbon, transaksi, gaji, dan foto. Login semua anggotanya juga dihapus, jadi email mereka bisa dipakai daftar lagi. Tidak bisa dibatalkan."
    dismissable: !sending
    onAboutToShow: typed.text = ""
    onClosed: typed.text = ""
    onOpened: typed.focusField()

    function openFor(id, name) {
        orgId = id
        orgName = name
        open()
    }

    Connections {
        target: root.actions
        function onSucceeded(action) {
            if (action === "delete")
                root.close()
        }
    }

    LmTextField {
        id: typed
        Layout.fillWidth: true
        label: "Ketik " + root.orgName + " untuk konfirmasi"
        placeholder: root.orgName
    }

    buttons: [
        LmButton {
            kind: "outline"
            text: "Tutup"
            enabled: !root.sending
            onClicked: root.close()
        },
        LmButton {
            kind: "danger"
            text: "Hapus usaha"
            busy: root.sending
            enabled: root.actions.isDeleteConfirmed(typed.text, root.orgName) && !root.actions.busy || root.sending
            onClicked: root.actions.remove(root.orgId, typed.text)
        }
    ]
}
