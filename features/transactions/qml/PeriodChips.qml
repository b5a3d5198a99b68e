import QtQuick
import Lumora.Common
import Lumora.Transactions

// The period as a row of chips (the till's lists).
LmSegmented {
    id: root

    required property TransactionsModel model

    label: "Periode"
    options: model.periodOptions
    value: model.period
    onActivated: value => root.model.period = value
}
