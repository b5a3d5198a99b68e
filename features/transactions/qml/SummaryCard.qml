pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Transactions

// The period's summary above the rail list. Owner: the period drop-down, the
// count, the total large and the three payment figures. Till: the period's
// label with the total, and the count.
LmCard {
    id: root

    required property TransactionsModel model
    property bool kasir: false

    objectName: "transactionSummary"
    spacing: Theme.space3

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space3
        PeriodSelect {
            Layout.fillWidth: true
            Layout.minimumWidth: 110
            Layout.maximumWidth: 170
            visible: !root.kasir
            model: root.model
        }
        Text {
            visible: root.kasir
            text: root.model.shownPeriodLabel
            font: Theme.labelFont
            color: Theme.textMuted
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            visible: root.model.ready
            text: root.model.countText
            font: Theme.labelFont
            color: Theme.textMuted
        }
    }

    LmSkeleton {
        visible: !root.model.ready
        implicitWidth: 180
        implicitHeight: root.kasir ? 28 : 36
    }
    MoneyText {
        Layout.fillWidth: true
        visible: root.model.ready
        amount: root.model.total
        // The large figure only where a long total still fits.
        pixelSize: root.kasir || root.width < 360 ? Theme.fontHeading : Theme.fontFigure
        weight: Theme.weightBold
    }

    RowLayout {
        Layout.fillWidth: true
        visible: !root.kasir
        spacing: Theme.space3
        Repeater {
            model: [
                { label: "Tunai", amount: root.model.cashTotal },
                { label: "Non-tunai", amount: root.model.nonCashTotal },
                { label: "Panjar", amount: root.model.depositTotal }
            ]
            delegate: ColumnLayout {
                id: figure
                required property var modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: 2
                Text {
                    text: figure.modelData.label
                    font: Theme.captionFont
                    color: Theme.textMuted
                }
                LmSkeleton {
                    visible: !root.model.ready
                    implicitWidth: 72
                    implicitHeight: 14
                }
                // Long amounts wrap after a thousands separator.
                Text {
                    Layout.fillWidth: true
                    visible: root.model.ready
                    text: Money.formatRupiah(figure.modelData.amount).replace(/\./g, ".\u200B")
                    font: Theme.bodyStrongFont
                    color: Theme.text
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
