pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common

// The figures of a pay line, one per row: label, the note that explains it
// underneath, and the amount (deductions as "−" amount in the error colour).
ColumnLayout {
    id: root

    // [{key, label, amountText, note, deduction, strong}]
    property var rows: []

    spacing: Theme.space3

    Repeater {
        model: root.rows
        // The note runs under label and amount alike, so a narrow column
        // keeps it on one or two lines.
        delegate: ColumnLayout {
            id: entry
            required property var modelData
            Layout.fillWidth: true
            spacing: 1
            objectName: "breakdown-" + modelData.key
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.label + ": " + modelData.amountText

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space3
                Text {
                    Layout.fillWidth: true
                    text: entry.modelData.label
                    font: entry.modelData.strong ? Theme.bodyStrongFont : Theme.bodyFont
                    color: Theme.text
                    wrapMode: Text.Wrap
                }
                MoneyText {
                    Layout.alignment: Qt.AlignTop
                    amount: entry.modelData.amount
                    sign: entry.modelData.deduction ? "\u2212" : ""
                    weight: entry.modelData.strong ? Theme.weightSemiBold : Theme.weightMedium
                    color: entry.modelData.deduction ? Theme.dangerText : Theme.text
                }
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: entry.modelData.note
                font: Theme.smallFont
                color: Theme.textSubtle
                wrapMode: Text.Wrap
            }
        }
    }
}
