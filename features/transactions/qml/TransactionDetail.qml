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
            // Side by side where there is room; label over value in a
            // narrow column, so values keep whole words.
            delegate: GridLayout {
                id: line
                required property var modelData
                required property int index
                readonly property bool stacked: root.width < 420
                Layout.fillWidth: true
                Layout.topMargin: index > 0 ? Theme.space3 : 0
                columns: stacked ? 1 : 2
                columnSpacing: Theme.space4
                rowSpacing: 2
                Text {
                    Layout.preferredWidth: line.stacked ? -1 : 150
                    Layout.fillWidth: line.stacked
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
                    horizontalAlignment: line.stacked ? Text.AlignLeft : Text.AlignRight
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
