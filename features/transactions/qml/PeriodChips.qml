import QtQuick
import Lumora.Common
import Lumora.Transactions

// The period as a row of chips (the till's lists). A column narrower than
// the chips scrolls them sideways instead of widening the page.
Flickable {
    id: root

    required property TransactionsModel model

    implicitWidth: chips.implicitWidth
    implicitHeight: chips.implicitHeight
    contentWidth: chips.implicitWidth
    contentHeight: chips.implicitHeight
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width
    clip: true

    LmSegmented {
        id: chips
        label: "Periode"
        options: root.model.periodOptions
        value: root.model.period
        onActivated: value => root.model.period = value
    }
}
