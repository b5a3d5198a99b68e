import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Transactions

// The fields of a new transaction: payment type, amount, the date it will
// carry (shown only) and a note, with "Simpan" under them unless the page
// puts it into a bar of its own (`showsButton`).
ColumnLayout {
    id: root

    required property NewTransactionModel model
    property bool showsButton: true

    spacing: Theme.space5

    Connections {
        target: root.model
        function onCleared() {
            amount.text = ""
            note.text = ""
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6
        LmFieldLabel { text: "Jenis pembayaran" }
        LmSegmented {
            label: "Jenis pembayaran"
            options: root.model.paymentChoices
            value: root.model.paymentType
            onActivated: value => root.model.paymentType = value
        }
    }

    RupiahField {
        id: amount
        Layout.fillWidth: true
        label: "Jumlah"
        placeholder: "50.000"
        errorText: root.model.amountInvalid ? root.model.amountMessage : ""
        onTextChanged: root.model.amountText = text
        onAccepted: if (root.model.canSave) root.model.submit()
    }

    LmTextField {
        Layout.fillWidth: true
        label: "Tanggal"
        text: root.model.dateText
        readOnly: true
        iconName: "calendar3"
    }

    LmTextArea {
        id: note
        Layout.fillWidth: true
        label: "Catatan"
        placeholder: "Opsional"
        minLines: 3
        onTextChanged: root.model.note = text
    }

    LmButton {
        Layout.fillWidth: true
        visible: root.showsButton
        size: "lg"
        text: "Simpan"
        busy: root.model.busy
        enabled: root.model.canSave || root.model.busy
        onClicked: root.model.submit()
    }
}
