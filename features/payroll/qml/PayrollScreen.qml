pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Payroll
import Lumora.Payslip

// "/payroll": this month's period and the earlier ones for a payroll
// manager; for anyone else his latest pay with its breakdown, then his
// earlier months.
ShellScreen {
    id: root

    // A narrow column: the status under the month, a past month's net under
    // its name, no leading icons.
    readonly property bool narrow: width < 480

    objectName: "payrollScreen"
    model: pay
    loadingRows: 3

    PayrollModel {
        id: pay
    }
    PaySlipSaver {
        id: slip
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.maximumWidth: 720
        Layout.alignment: Qt.AlignHCenter
        spacing: Theme.space6

        LmStateView {
            Layout.fillWidth: true
            visible: pay.empty
            iconName: pay.managerView ? "wallet2" : "file-earmark-text"
            title: PayrollTexts.noPay
        }

        // ---- manager: this month
        LmCard {
            Layout.fillWidth: true
            objectName: "currentPeriod"
            visible: pay.managerView && pay.hasCurrent

            GridLayout {
                Layout.fillWidth: true
                columns: root.narrow ? 1 : 2
                columnSpacing: Theme.space3
                rowSpacing: Theme.space2
                Text {
                    Layout.fillWidth: true
                    text: pay.current.title || "" // qmllint disable type
                    font: Theme.titleFont
                    color: Theme.text
                    elide: Text.ElideRight
                }
                LmStatusPill {
                    text: pay.current.statusLabel || "" // qmllint disable type
                    tone: pay.current.statusTone || "neutral" // qmllint disable type
                }
            }
            LmButton {
                Layout.fillWidth: true
                text: "Buka"
                onHoveredChanged: if (hovered) Router.prefetch(pay.current.address) // qmllint disable type
                onClicked: Router.navigate(pay.current.address) // qmllint disable type
            }
        }

        // ---- employee: the latest pay
        LatestPayCard {
            Layout.fillWidth: true
            visible: !pay.managerView && !pay.empty && pay.hasData && pay.latestBreakdown.length > 0
            model: pay
            slip: slip
        }

        // ---- earlier months
        ColumnLayout {
            Layout.fillWidth: true
            visible: pastList.count > 0
            spacing: Theme.space2

            LmSectionHeader {
                Layout.fillWidth: true
                title: "Bulan lalu"
            }
            LmCard {
                Layout.fillWidth: true
                padding: Theme.space2
                spacing: 0
                Repeater {
                    id: pastList
                    model: pay.pastRows
                    delegate: LmListRow {
                        id: pastRow
                        required property string monthTitle
                        required property string statusLabel
                        required property string statusTone
                        required property string address
                        required property var net
                        required property bool hasNet
                        Layout.fillWidth: true
                        iconName: root.narrow ? "" : "wallet2"
                        tone: "neutral"
                        title: pastRow.monthTitle
                        subtitle: root.narrow && pastRow.hasNet ? Money.formatRupiah(pastRow.net) : ""
                        showChevron: false
                        onHoveredChanged: if (hovered) Router.prefetch(pastRow.address)
                        onClicked: Router.navigate(pastRow.address)
                        trailing: RowLayout {
                            spacing: Theme.space3
                            MoneyText {
                                visible: pastRow.hasNet && !root.narrow
                                amount: pastRow.hasNet ? pastRow.net : 0
                                weight: Theme.weightSemiBold
                            }
                            LmStatusPill {
                                text: pastRow.statusLabel
                                tone: pastRow.statusTone
                            }
                            LmIcon {
                                name: "chevron-right"
                                size: 14
                                color: Theme.textSubtle
                            }
                        }
                    }
                }
            }
        }
    }
}
