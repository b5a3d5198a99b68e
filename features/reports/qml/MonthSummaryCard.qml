import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// The current month: the job fees and their split, and the till's total.
LmCard {
    id: root

    required property HomeModel home

    title: month.title
    objectName: "monthSummary"
    // Whether the card has anything to show; a Loader holding it follows this.
    readonly property bool shown: root.home.homeDate.length > 0 && (month.jobsShown || month.tillShown)

    visible: shown

    actions: LmRouteLink {
        visible: root.home.reportsLink
        text: "Laporan"
        to: "/laporan"
    }

    MonthSummaryModel {
        id: month
        date: root.home.homeDate
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: month.jobsShown
        spacing: Theme.space2
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: "Ongkos kerja"
                    font: Theme.bodyStrongFont
                    color: Theme.text
                }
                Text {
                    Layout.fillWidth: true
                    text: month.jobsSubtitle
                    font: Theme.smallFont
                    color: month.jobsReady ? Theme.textSubtle : Theme.dangerText
                    wrapMode: Text.Wrap
                }
            }
            Text {
                visible: month.jobsReady
                text: month.jobsAmount
                font: Theme.bodyStrongFont
                color: Theme.text
            }
            LmSkeleton {
                visible: !month.jobsReady && month.jobsSubtitle.length === 0
                implicitWidth: 90
                implicitHeight: 16
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: month.jobsReady
            spacing: Theme.space4
            Repeater {
                model: [
                    { label: "Bagian karyawan", value: month.employeeShare },
                    { label: "Bagian usaha", value: month.companyShare }
                ]
                delegate: ColumnLayout {
                    id: share
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0
                    Text {
                        text: share.modelData.label
                        font: Theme.captionFont
                        color: Theme.textSubtle
                    }
                    Text {
                        text: share.modelData.value
                        font: Theme.labelFont
                        color: Theme.textMuted
                    }
                }
            }
        }
    }

    LmDivider {
        Layout.fillWidth: true
        visible: month.jobsShown && month.tillShown
    }

    RowLayout {
        Layout.fillWidth: true
        visible: month.tillShown
        spacing: Theme.space3
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                text: "Transaksi kasir"
                font: Theme.bodyStrongFont
                color: Theme.text
            }
            Text {
                Layout.fillWidth: true
                text: month.tillSubtitle
                font: Theme.smallFont
                color: month.tillReady ? Theme.textSubtle : Theme.dangerText
                wrapMode: Text.Wrap
            }
        }
        Text {
            visible: month.tillReady
            text: month.tillAmount
            font: Theme.bodyStrongFont
            color: Theme.text
        }
        LmSkeleton {
            visible: !month.tillReady && month.tillSubtitle.length === 0
            implicitWidth: 90
            implicitHeight: 16
        }
    }
}
