pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// "Jenis persenan": named commission shares, at most five; each row a name
// and the employee's share.
ColumnLayout {
    id: root

    required property EmployeeFormModel form

    spacing: Theme.space3

    Text {
        text: "Jenis persenan"
        font: Theme.labelFont
        color: Theme.text
    }
    Repeater {
        model: root.form.rateKeys
        delegate: RowLayout {
            id: rateRow
            required property int index
            // What the row holds now (the name names its remove button).
            readonly property string name: root.form.jobRates[index] ? root.form.jobRates[index].name : ""
            Layout.fillWidth: true
            spacing: Theme.space2

            LmTextField {
                Layout.fillWidth: true
                label: "Nama jenis"
                placeholder: "Servis, overhaul"
                // The typed text is the field's own; the model only starts it.
                text: root.form.rateValue(rateRow.index, "name")
                enabled: !root.form.busy
                onTextEdited: root.form.setRate(rateRow.index, "name", text)
            }
            LmTextField {
                Layout.preferredWidth: 130
                label: "Bagian karyawan"
                placeholder: "40"
                text: root.form.rateValue(rateRow.index, "percent")
                enabled: !root.form.busy
                inputMethodHints: Qt.ImhDigitsOnly
                onTextEdited: root.form.setRate(rateRow.index, "percent", text)
            }
            LmIconButton {
                Layout.alignment: Qt.AlignBottom
                label: "Hapus jenis " + rateRow.name
                iconName: "trash"
                tone: "danger"
                enabled: !root.form.busy
                onClicked: root.form.removeRate(rateRow.index)
            }
        }
    }
    Text {
        Layout.fillWidth: true
        visible: text.length > 0
        text: root.form.rateError
        font: Theme.smallFont
        color: Theme.toneText("danger")
        wrapMode: Text.Wrap
    }
    LmButton {
        visible: root.form.canAddRate
        text: "Tambah jenis"
        kind: "outline"
        size: "sm"
        iconName: "plus-lg"
        enabled: !root.form.busy
        onClicked: root.form.addRate()
    }
}
