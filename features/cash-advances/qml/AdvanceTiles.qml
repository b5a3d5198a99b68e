import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.CashAdvances

// The three figures above the staff table.
RowLayout {
    id: root

    required property CashAdvancesModel model

    spacing: Theme.space4

    LmTile {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        label: "Sisa kasbon"
        amount: root.model.outstandingTotal
        iconName: "cash"
        loading: !root.model.hasData
    }
    LmTile {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        label: "Kasbon aktif"
        value: String(root.model.activeCount)
        iconName: "wallet2"
        loading: !root.model.hasData
    }
    LmTile {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        label: "Diajukan"
        value: String(Math.max(0, root.model.pendingCount))
        tone: "warning"
        iconName: "hourglass-split"
        loading: !root.model.hasData
    }
}
