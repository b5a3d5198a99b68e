import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Console

// "Tangguhkan usaha ini?": a reason of 3 to 500 characters, then the
// suspension; it closes once the service has agreed.
LmDialog {
    id: root

    required property OrganizationActions actions
    property string orgId: ""
    property string orgName: ""
    readonly property bool sending: actions.running === "suspend"

    title: "Tangguhkan usaha ini?"
    text: orgName + ". " + "Semua anggota tidak bisa masuk sampai usaha diaktifkan lagi. Data tetap aman."
    dismissable: !sending
    onAboutToShow: reason.text = ""
    onClosed: reason.text = ""
    onOpened: reason.focusField()

    function openFor(id, name) {
        orgId = id
        orgName = name
        open()
    }

    Connections {
        target: root.actions
        function onSucceeded(action) {
            if (action === "suspend")
                root.close()
        }
    }

    LmTextArea {
        id: reason
        Layout.fillWidth: true
        label: "Alasan"
        placeholder: "Minimal 3 huruf"
        minLines: 3
        // Longer text is cut where the service's limit is.
        onTextChanged: if (text.length > 500) text = text.slice(0, 500)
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
            text: "Tangguhkan"
            busy: root.sending
            enabled: root.actions.isReasonValid(reason.text) && !root.actions.busy || root.sending
            onClicked: root.actions.suspend(root.orgId, reason.text)
        }
    ]
}
