import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Payroll

// One day's wage: automatic, or an amount set by hand with a note. "Simpan"
// waits until there is something to send and no change of the screen runs.
LmSheet {
    id: root

    required property PeriodActions actions
    required property string periodId
    required property string employeeId
    property var day: ({})
    property string mode: "auto"

    title: day.dateText || "" // qmllint disable type
    closable: !actions.busy

    function openDay(entry) {
        day = entry
        mode = entry.custom ? "custom" : "auto"
        amount.text = Money.groupDigits(entry.custom ? entry.amount : entry.autoAmount)
        note.text = entry.note || ""
        open()
    }

    onModeChanged: {
        // "Otomatis" shows what the automatic rule gives.
        if (mode === "auto")
            amount.text = Money.groupDigits(day.autoAmount || 0) // qmllint disable type
    }

    Connections {
        target: root.actions
        function onSucceeded(action) {
            if (action === "day" && root.visible)
                root.close()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.margins: Theme.space2
        spacing: Theme.space5

        Text {
            Layout.fillWidth: true
            text: root.day.statusLabel || "" // qmllint disable type
            font: Theme.bodyFont
            color: Theme.textMuted
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            LmFieldLabel { text: "Cara hitung" }
            LmSegmented {
                label: "Cara hitung"
                options: [{ value: "auto", label: "Otomatis" }, { value: "custom", label: "Disesuaikan" }]
                value: root.mode
                onActivated: value => root.mode = value
            }
        }
        RupiahInput {
            id: amount
            Layout.fillWidth: true
            label: "Jumlah hari ini"
            showPrefix: true
            placeholder: "100.000"
            enabled: root.mode === "custom"
        }
        LmTextField {
            id: note
            Layout.fillWidth: true
            visible: root.mode === "custom"
            label: "Catatan"
            placeholder: "Opsional"
            maximumLength: 200
        }
        LmButton {
            Layout.fillWidth: true
            size: "lg"
            text: "Simpan"
            busy: root.actions.busy
            enabled: root.actions.busy || root.actions.canSaveDay(root.mode, root.day, amount.text)
            onClicked: root.actions.saveDay(root.periodId, root.employeeId, root.mode, root.day, amount.text,
                                            note.text)
        }
    }
}
