pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Transactions

// One transaction: number, status and amount, its detail lines, and, while
// it may be voided, "Batalkan transaksi" at the end.
ColumnLayout {
    id: root

    required property TransactionModel model
    property bool busy: false

    signal voidRequested()

    spacing: Theme.space4

    LmCard {
        Layout.fillWidth: true
        objectName: "transactionHead"
        spacing: Theme.space2
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            Text {
                Layout.fillWidth: true
                text: root.model.number
                font: Theme.titleFont
                color: Theme.text
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            LmStatusPill {
                text: root.model.statusLabel
                tone: root.model.statusTone
            }
        }
        MoneyText {
            amount: root.model.amount
            pixelSize: Theme.fontFigure
            weight: Theme.weightBold
            color: root.model.voided ? Theme.textMuted : Theme.text
        }
    }

    LmCard {
        Layout.fillWidth: true
        objectName: "transactionLines"
        spacing: 0
        Repeater {
            model: root.model.details
            delegate: RowLayout {
                id: line
                required property var modelData
                required property int index
                Layout.fillWidth: true
                Layout.topMargin: index > 0 ? Theme.space3 : 0
                spacing: Theme.space4
                Text {
                    Layout.preferredWidth: 150
                    Layout.alignment: Qt.AlignTop
                    text: line.modelData.label
                    font: Theme.labelFont
                    color: Theme.textMuted
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: line.modelData.value
                    font: Theme.bodyFont
                    color: Theme.text
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignRight
                }
            }
        }
    }

    LmButton {
        Layout.fillWidth: true
        visible: root.model.canVoid
        kind: "dangerOutline"
        text: "Batalkan transaksi"
        enabled: !root.busy
        onClicked: root.voidRequested()
    }
}
