import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.CashAdvances

// A cash repayment: the amount (at least 1 before "Simpan" is enabled) and
// an optional note. The service checks the amount against the balance.
LmDialog {
    id: root

    required property AdvanceActions actions

    signal submitted(string amountText, string note)

    dismissable: !actions.busy
    onAboutToShow: {
        amountField.text = ""
        noteField.text = ""
    }
    onOpened: amountField.focusField()

    RupiahInput {
        id: amountField
        Layout.fillWidth: true
        label: "Jumlah (Rupiah)"
        placeholder: "100.000"
        showPrefix: true
        onAccepted: if (save.enabled) save.clicked()
    }
    LmTextField {
        id: noteField
        Layout.fillWidth: true
        label: "Catatan (opsional)"
    }

    buttons: [
        LmButton {
            kind: "outline"
            text: "Tutup"
            enabled: !root.actions.busy
            onClicked: root.close()
        },
        LmButton {
            id: save
            text: "Simpan"
            busy: root.actions.busy
            enabled: root.actions.isPaymentAmountValid(amountField.text) || root.actions.busy
            onClicked: root.submitted(amountField.text, noteField.text)
        }
    ]
}
