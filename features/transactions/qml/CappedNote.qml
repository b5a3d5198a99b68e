import QtQuick
import Lumora.Common
import Lumora.Transactions

// Under a list that reached the request's limit: only the latest are shown.
Text {
    id: root

    required property TransactionsModel model

    visible: !model.failed && model.capped
    text: model.cappedNote
    font: Theme.smallFont
    color: Theme.textMuted
    horizontalAlignment: Text.AlignHCenter
}
