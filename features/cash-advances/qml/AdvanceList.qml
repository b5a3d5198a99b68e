pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.CashAdvances

// The advances as rows in a card: staff rows (who, why, amount over status)
// or own rows (amount, date and balance or reason, status).
Rectangle {
    id: root

    required property CashAdvancesModel model

    objectName: "advanceList"
    implicitHeight: column.implicitHeight + 2 * Theme.space2
    radius: Theme.radiusLg
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.space2
        spacing: 0

        LmSkeletonRows {
            Layout.fillWidth: true
            Layout.margins: Theme.space2
            visible: !root.model.hasData
            count: 4
            showAvatar: root.model.staffView
        }

        LmStateView {
            Layout.fillWidth: true
            visible: root.model.hasData && root.model.rows.count === 0
            kind: "empty"
            iconName: "cash"
            compact: true
            title: root.model.emptyText
        }

        Repeater {
            model: root.model.hasData ? root.model.rows : null
            delegate: AdvanceRow {
                required property var model
                required property int index
                Layout.fillWidth: true
                advance: model
                staff: root.model.staffView
                divider: index < root.model.rows.count - 1
            }
        }
    }
}
