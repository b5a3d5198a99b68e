pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// "Jam kerja": working days, the usual end of work, the daily meal
// allowance and whether a selfie is required.
LmCard {
    id: root

    required property BranchModel model

    // A plain array, so the day toggles can look themselves up.
    readonly property var chosenDays: model.workingDays

    title: "Jam kerja"

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        Text {
            text: "Hari kerja"
            font: Theme.labelFont
            color: Theme.text
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.space2
            Accessible.role: Accessible.Grouping
            Accessible.name: "Hari kerja"
            Repeater {
                model: 7
                delegate: LmButton {
                    required property int index
                    readonly property bool chosen: root.chosenDays.indexOf(index) >= 0
                    text: OrgTexts.dayLabel(index)
                    size: "sm"
                    kind: chosen ? "primary" : "outline"
                    Accessible.checkable: true
                    Accessible.checked: chosen
                    enabled: root.model.canEditRule && !root.model.saving
                    onClicked: root.model.toggleDay(index)
                }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space3
        LmTextField {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            label: "Jam pulang"
            placeholder: "17:00"
            helperText: "Untuk pengingat absen pulang di HP karyawan. Kosongkan bila tidak perlu."
            Accessible.description: "Untuk pengingat absen pulang di HP karyawan. Kosongkan bila tidak perlu."
            text: root.model.workEnd
            readOnly: !root.model.canEditRule || root.model.saving
            onTextEdited: root.model.setRuleField("workEnd", text)
        }
        RupiahInput {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            label: "Uang makan"
            Accessible.name: "Nominal uang makan"
            placeholder: "15.000"
            showPrefix: true
            text: root.model.mealAmount
            readOnly: !root.model.canEditRule || root.model.saving
            // The amount entry regroups the digits after each key, which is
            // no edit of its own: follow the text itself.
            onTextChanged: if (text !== root.model.mealAmount) root.model.setRuleField("mealAmount", text)
        }
    }
    LmCheckBox {
        text: "Wajib selfie"
        checked: root.model.selfieRequired
        enabled: root.model.canEditRule && !root.model.saving
        onToggled: root.model.setRuleField("selfieRequired", checked)
    }
}
