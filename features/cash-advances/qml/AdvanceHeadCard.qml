import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.CashAdvances

// Who borrowed, the status, and the figures: balance, paid-out amount and
// how much is repaid once disbursed; the requested amount before that.
Rectangle {
    id: root

    required property AdvanceModel model

    objectName: "advanceHead"
    implicitHeight: column.implicitHeight + 2 * Theme.space6
    radius: Theme.radiusLg
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.space6
        spacing: Theme.space5

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            LmAvatar {
                name: root.model.employeeDisplayName
                size: 44
            }
            Text {
                Layout.fillWidth: true
                text: root.model.employeeDisplayName
                font: Theme.titleFont
                color: Theme.text
                elide: Text.ElideRight
            }
            LmStatusPill {
                text: root.model.statusLabel
                tone: root.model.statusTone
            }
        }

        // Disbursed: what is still owed, what was paid out, and the bar.
        ColumnLayout {
            Layout.fillWidth: true
            visible: root.model.disbursed
            spacing: Theme.space3
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space6
                ColumnLayout {
                    spacing: 2
                    Text {
                        text: "Sisa"
                        font: Theme.labelFont
                        color: Theme.textMuted
                    }
                    MoneyText {
                        objectName: "remainingAmount"
                        amount: root.model.remainingAmount
                        tabular: false
                        pixelSize: Theme.fontFigure
                        weight: Theme.weightBold
                    }
                }
                Item { Layout.fillWidth: true }
                ColumnLayout {
                    Layout.alignment: Qt.AlignBottom
                    spacing: 2
                    Text {
                        Layout.alignment: Qt.AlignRight
                        text: "Dicairkan"
                        font: Theme.labelFont
                        color: Theme.textMuted
                    }
                    MoneyText {
                        Layout.alignment: Qt.AlignRight
                        amount: root.model.requestedAmount
                        tabular: false
                        pixelSize: Theme.fontBodyLarge
                        color: Theme.textMuted
                    }
                }
            }
            LmProgressBar {
                Layout.fillWidth: true
                label: "Terbayar"
                value: root.model.repaidFraction
                tone: "success"
            }
        }

        MoneyText {
            objectName: "requestedAmount"
            visible: !root.model.disbursed
            amount: root.model.requestedAmount
            tabular: false
            pixelSize: Theme.fontFigure
            weight: Theme.weightBold
        }

        Text {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.model.reason
            font: Theme.bodyFont
            color: Theme.textMuted
            wrapMode: Text.Wrap
        }
    }
}
