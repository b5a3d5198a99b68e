pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Jobs

// "Pembagian": each assignee with his allotment and commission, then the
// employees' and the business's parts.
LmCard {
    id: root

    required property JobModel model

    objectName: "sharesCard"
    title: "Pembagian"
    spacing: Theme.space3

    Repeater {
        model: root.model.shares
        // The line under the name runs beneath the amount too, so a narrow
        // card wraps it less.
        delegate: GridLayout {
            id: share
            required property var modelData
            Layout.fillWidth: true
            columns: 3
            columnSpacing: Theme.space3
            rowSpacing: 2
            LmAvatar {
                Layout.rowSpan: 2
                Layout.alignment: Qt.AlignTop
                name: share.modelData.name
                size: 32
            }
            Text {
                Layout.fillWidth: true
                text: share.modelData.name
                font: Theme.bodyStrongFont
                color: Theme.text
                elide: Text.ElideRight
            }
            MoneyText {
                amount: share.modelData.amount
                weight: Theme.weightSemiBold
            }
            Text {
                Layout.fillWidth: true
                Layout.columnSpan: 2
                text: share.modelData.line
                font: Theme.smallFont
                color: Theme.textMuted
                wrapMode: Text.Wrap
            }
        }
    }
    LmDivider {
        Layout.fillWidth: true
    }
    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: "Bagian karyawan"
            font: Theme.bodyFont
            color: Theme.textMuted
        }
        MoneyText {
            objectName: "employeeShare"
            amount: root.model.employeeShare
            weight: Theme.weightSemiBold
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: "Bagian perusahaan"
            font: Theme.bodyFont
            color: Theme.textMuted
        }
        MoneyText {
            objectName: "companyShare"
            amount: root.model.companyShare
            weight: Theme.weightSemiBold
        }
    }
}
