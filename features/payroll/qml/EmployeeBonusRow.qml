import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Payroll

// One employee's fixed bonus: blank follows the rule, 0 takes none. The
// field follows the stored amount whenever it changes; "Simpan" waits for
// a different text.
RowLayout {
    id: root

    required property BonusRulesModel model
    required property string id
    required property string name
    required property string storedText

    spacing: Theme.space3

    onStoredTextChanged: field.text = storedText
    Component.onCompleted: field.text = storedText

    RupiahInput {
        id: field
        Layout.fillWidth: true
        label: root.name
        placeholder: "Ikut aturan"
    }
    LmButton {
        Layout.alignment: Qt.AlignBottom
        kind: "outline"
        text: "Simpan"
        Accessible.name: "Simpan " + root.name
        enabled: field.text !== root.storedText && !root.model.employeeSaving
        onClicked: root.model.saveEmployee(root.id, field.text)
    }
}
