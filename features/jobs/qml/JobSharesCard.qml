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
        delegate: RowLayout {
            id: share
            required property var modelData
            Layout.fillWidth: true
            spacing: Theme.space3
            LmAvatar {
                name: share.modelData.name
                size: 32
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: share.modelData.name
                    font: Theme.bodyStrongFont
                    color: Theme.text
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: share.modelData.line
                    font: Theme.smallFont
                    color: Theme.textMuted
                    wrapMode: Text.Wrap
                }
            }
            MoneyText {
                Layout.alignment: Qt.AlignVCenter
                amount: share.modelData.amount
                weight: Theme.weightSemiBold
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
