pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.CashAdvances

// "Buku kasbon": every money movement of a disbursed advance, newest first;
// repayments carry a minus sign in the success colour.
LmCard {
    id: root

    required property AdvanceModel model

    title: "Buku kasbon"
    padding: Theme.space6
    spacing: Theme.space3

    LmSkeletonRows {
        Layout.fillWidth: true
        visible: root.model.placeholder
        count: 2
        showAvatar: false
    }
    Text {
        Layout.fillWidth: true
        visible: !root.model.placeholder && root.model.ledger.length === 0
        text: "Belum dicairkan."
        font: Theme.bodyFont
        color: Theme.textSubtle
    }
    Repeater {
        model: root.model.placeholder ? [] : root.model.ledger
        delegate: RowLayout {
            id: entry
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: Theme.space3
            objectName: "ledger-" + entry.modelData.label

            Rectangle {
                implicitWidth: 32
                implicitHeight: 32
                radius: Theme.radiusMd
                color: Theme.toneSoft(entry.modelData.repayment ? "success" : "primary")
                LmIcon {
                    anchors.centerIn: parent
                    name: entry.modelData.repayment ? "arrow-down-left" : "arrow-up-right"
                    size: 14
                    color: Theme.toneText(entry.modelData.repayment ? "success" : "primary")
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: entry.modelData.label
                    font: Theme.bodyStrongFont
                    color: Theme.text
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: entry.modelData.subtitle
                    font: Theme.smallFont
                    color: Theme.textSubtle
                    elide: Text.ElideRight
                }
            }
            MoneyText {
                amount: entry.modelData.amount
                sign: entry.modelData.repayment ? "−" : ""
                weight: Theme.weightSemiBold
                color: entry.modelData.repayment ? Theme.successText : Theme.text
            }
        }
    }
}
