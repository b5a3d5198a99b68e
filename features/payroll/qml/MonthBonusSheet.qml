import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Payroll

// A month bonus set by hand for one employee: the transaction bonus, or the
// attendance bonus that replaces the rule's. The sheet holds its buttons and
// stays open while its request runs.
LmSheet {
    id: root

    required property PeriodActions actions
    required property string periodId
    required property string employeeId
    property string employeeName: ""
    // "transaction" or "attendance"
    property string kind: "transaction"
    // {amount, set, note}
    property var bonus: ({})

    readonly property bool transaction: kind === "transaction"

    title: transaction ? "Atur bonus transaksi" : "Atur bonus bulan ini"
    closable: !actions.bonusBusy

    function openBonus(which, current) {
        kind = which
        bonus = current
        amount.text = Money.groupDigits(current.amount || 0)
        note.text = current.note || ""
        open()
    }

    Connections {
        target: root.actions
        function onSucceeded(action) {
            if (action === root.kind && root.visible)
                root.close()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.margins: Theme.space2
        spacing: Theme.space5

        Text {
            Layout.fillWidth: true
            text: root.employeeName
            font: Theme.bodyFont
            color: Theme.textMuted
        }
        RupiahInput {
            id: amount
            Layout.fillWidth: true
            label: root.transaction ? "Bonus transaksi bulan ini" : "Bonus bulan ini"
            showPrefix: true
            placeholder: "0"
        }
        LmTextField {
            id: note
            Layout.fillWidth: true
            label: "Catatan (opsional)"
            maximumLength: 200
        }
        LmButton {
            Layout.fillWidth: true
            size: "lg"
            text: root.transaction ? "Simpan bonus transaksi" : "Simpan bonus"
            busy: root.actions.bonusBusy
            onClicked: root.actions.saveBonus(root.kind, root.periodId, root.employeeId, amount.text, note.text)
        }
        LmButton {
            Layout.fillWidth: true
            visible: root.bonus.set === true // qmllint disable type
            kind: "outline"
            text: root.transaction ? "Hapus bonus transaksi" : "Kembali ke aturan"
            enabled: !root.actions.bonusBusy
            onClicked: root.actions.resetBonus(root.kind, root.periodId, root.employeeId)
        }
        LmButton {
            Layout.fillWidth: true
            kind: "quiet"
            text: "Batal"
            enabled: !root.actions.bonusBusy
            onClicked: root.close()
        }
    }
}
