pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Payroll

// "Gaji per hari": the wage counted for each day, with its attendance and
// any hand-set amount. Someone who may edit sees every day and opens one to
// change it; on a frozen period the days open nothing.
ColumnLayout {
    id: root

    required property PayPeriodModel model

    signal dayOpened(var day)

    spacing: Theme.space2

    LmSectionHeader {
        Layout.fillWidth: true
        title: "Gaji per hari"
    }
    FrozenNote {
        Layout.fillWidth: true
        visible: root.model.frozen
    }
    LmCard {
        Layout.fillWidth: true
        padding: Theme.space2
        spacing: 0
        Repeater {
            model: root.model.days
            delegate: LmListRow {
                id: dayRow
                required property var modelData
                Layout.fillWidth: true
                objectName: "day-" + modelData.localDate
                title: modelData.dateText
                subtitle: modelData.statusText
                subtitleTone: modelData.statusTone === "neutral" ? "" : modelData.statusTone
                clickable: root.model.daysEditable
                onClicked: root.dayOpened(dayRow.modelData)
                trailing: RowLayout {
                    spacing: Theme.space2
                    LmBadge {
                        visible: dayRow.modelData.custom
                        text: "Disesuaikan"
                        tone: "primary"
                    }
                    MoneyText {
                        amount: dayRow.modelData.amount
                        color: dayRow.modelData.amount === 0 ? Theme.textSubtle : Theme.text
                    }
                }
            }
        }
    }
}
