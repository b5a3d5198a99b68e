import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Transactions

// "Ubah transaksi": the form without the date, opened with the stored
// payment type, amount and note. It closes when the edit succeeded; on a
// failure it stays with its input, and the toast says why.
LmSheet {
    id: root

    required property TransactionModel model
    required property TransactionActions actions
    property string paymentType: ""
    readonly property var start: model.editStart

    title: "Ubah transaksi"

    onAboutToShow: {
        paymentType = start.paymentType
        amount.text = start.amountText
        note.text = start.note
    }

    Connections {
        target: root.actions
        function onSucceeded(action) {
            if (action !== "edit" || !root.visible)
                return
            amount.text = ""
            note.text = ""
            root.close()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.margins: Theme.space2
        spacing: Theme.space5

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            LmFieldLabel { text: "Jenis pembayaran" }
            LmSegmented {
                label: "Jenis pembayaran"
                options: root.actions.paymentChoices
                value: root.paymentType
                onActivated: value => root.paymentType = value
            }
        }
        RupiahField {
            id: amount
            Layout.fillWidth: true
            label: "Jumlah"
            placeholder: root.start.amountText
            errorText: root.actions.isAmountInvalid(text) ? root.actions.amountMessage : ""
        }
        LmTextArea {
            id: note
            Layout.fillWidth: true
            label: "Catatan"
            placeholder: root.start.note.length > 0 ? root.start.note : "Opsional"
            minLines: 3
        }
        LmButton {
            Layout.fillWidth: true
            size: "lg"
            text: "Simpan"
            busy: root.actions.busy
            enabled: root.actions.busy || !root.actions.isAmountInvalid(amount.text)
            onClicked: root.actions.edit(root.model.transaction, root.paymentType, amount.text, note.text)
        }
    }
}
