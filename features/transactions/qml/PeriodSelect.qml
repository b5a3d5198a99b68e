import QtQuick
import Lumora.Common
import Lumora.Transactions

// The period as a drop-down showing the current period's label; no visible
// label, so the placeholder carries its accessible name.
LmSelect {
    id: root

    required property TransactionsModel model

    placeholder: "Periode"
    options: model.periodOptions
    value: model.period
    onActivated: value => root.model.period = value
}
