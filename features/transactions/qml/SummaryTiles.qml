pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Transactions

// The period's figures above the wide tables: the owner's four (total and
// each payment type) or the till's two (total and how many were recorded).
RowLayout {
    id: root

    required property TransactionsModel model
    property bool kasir: false

    spacing: Theme.space4

    LmTile {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        label: root.model.shownPeriodLabel
        amount: root.model.total
        caption: root.kasir ? "" : root.model.countText
        iconName: "receipt"
        loading: !root.model.ready
    }
    LmTile {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        visible: root.kasir
        label: "Tercatat"
        value: String(root.model.count)
        iconName: "check-lg"
        tone: "success"
        loading: !root.model.ready
    }
    Repeater {
        model: root.kasir ? [] : [
            { label: "Tunai", amount: root.model.cashTotal, icon: "cash" },
            { label: "Non-tunai", amount: root.model.nonCashTotal, icon: "wallet2" },
            { label: "Panjar", amount: root.model.depositTotal, icon: "hourglass-split" }
        ]
        delegate: LmTile {
            required property var modelData
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            label: modelData.label
            amount: modelData.amount
            iconName: modelData.icon
            iconTone: "neutral"
            loading: !root.model.ready
        }
    }
}
