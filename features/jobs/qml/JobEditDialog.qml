import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Jobs

// "Ubah pekerjaan" (description, amount when it may change, receipt number
// and date) or, with `amountOnly`, "Ubah ongkos kerja". The fields follow a
// newer version of the job until the user changes one; a refused save keeps
// what he typed.
LmDialog {
    id: root

    required property JobModel model
    required property JobActions actions
    property bool amountOnly: false
    property bool touched: false
    readonly property var start: model.editStart

    objectName: "editDialog"
    title: JobTexts.action(amountOnly ? "amountOnly" : "edit", true)
    text: amountOnly ? "Pembagian ongkos dan gaji bulan itu dihitung ulang." : ""

    function fill() {
        description.text = start.description
        amount.text = start.amountText
        number.text = start.receiptNumber
        date.text = start.receiptDate
        touched = false
    }

    onAboutToShow: fill()
    onStartChanged: if (visible && !touched) fill()

    Connections {
        target: root.actions
        function onSucceeded(action) {
            if (action === "edit" && root.visible)
                root.close()
        }
    }

    LmTextField {
        id: description
        Layout.fillWidth: true
        visible: !root.amountOnly
        label: "Pekerjaan"
        onTextEdited: root.touched = true
    }
    RupiahField {
        id: amount
        Layout.fillWidth: true
        visible: root.amountOnly || root.model.canEditAmount
        label: "Ongkos kerja"
        placeholder: "100.000"
        onTextChanged: if (activeFocus) root.touched = true
    }
    // Side by side where both fit; a narrow dialog stacks them.
    GridLayout {
        Layout.fillWidth: true
        visible: !root.amountOnly
        columns: width < 360 ? 1 : 2
        columnSpacing: Theme.space3
        rowSpacing: Theme.space4
        LmTextField {
            id: number
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Nomor nota"
            placeholder: "Opsional"
            onTextEdited: root.touched = true
        }
        LmTextField {
            id: date
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Tanggal nota"
            placeholder: "YYYY-MM-DD"
            maximumLength: 10
            onTextEdited: root.touched = true
        }
    }

    buttons: [
        LmButton {
            kind: "outline"
            text: "Batal"
            enabled: !root.actions.busy
            onClicked: root.close()
        },
        LmButton {
            text: "Simpan"
            busy: root.actions.running === "edit"
            enabled: root.actions.busy ? busy : (root.amountOnly || description.text.trim().length > 0)
            onClicked: root.actions.edit(root.model.job, description.text, amount.text, number.text,
                                         date.text.trim(), root.amountOnly)
        }
    ]
}
