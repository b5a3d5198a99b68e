import QtQuick
import QtQuick.Layouts
import Lumora.Common

// A date-and-time entry: the day (YYYY-MM-DD) and the time (HH:MM) typed
// apart, held together as wall-clock text YYYY-MM-DDTHH:MM ("" when both are
// empty). `value` follows the model; `edited` reports what was typed.
ColumnLayout {
    id: root

    property string label: ""
    property string value: ""
    property string errorText: ""
    signal edited(string value)

    readonly property int split: value.indexOf("T")
    readonly property string datePart: split >= 0 ? value.substring(0, split) : value
    readonly property string timePart: split >= 0 ? value.substring(split + 1) : ""

    function join(date, time) {
        const d = date.trim()
        const t = time.trim()
        return d.length === 0 && t.length === 0 ? "" : d + "T" + t
    }

    objectName: label
    spacing: 6

    LmFieldLabel { text: root.label }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        LmTextField {
            id: dateField
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            placeholder: "YYYY-MM-DD"
            text: root.datePart
            objectName: root.label + " (tanggal)"
            field.Accessible.name: root.label + ", tanggal"
            maximumLength: 10
            onTextEdited: root.edited(root.join(text, timeField.text))
        }
        LmTextField {
            id: timeField
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            placeholder: "HH:MM"
            text: root.timePart
            objectName: root.label + " (jam)"
            field.Accessible.name: root.label + ", jam"
            maximumLength: 5
            onTextEdited: root.edited(root.join(dateField.text, text))
        }
    }

    LmFieldMessage {
        errorText: root.errorText
    }
}
