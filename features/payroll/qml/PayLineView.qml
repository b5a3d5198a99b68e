pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Payroll

// One pay line: the net for the month, every figure with its note, the
// wage of each day, the month bonuses a manager may set, and what was
// counted (jobs, attendance, deducted advances) once the whole line is in.
ColumnLayout {
    id: root

    required property PayPeriodModel model

    signal dayOpened(var day)
    signal bonusOpened(string kind, var bonus)

    spacing: Theme.space6

    LmCard {
        Layout.fillWidth: true
        objectName: "lineNet"
        spacing: Theme.space2
        Text {
            Layout.fillWidth: true
            text: "Gaji bersih · " + root.model.monthTitle
            font: Theme.labelFont
            color: Theme.textMuted
            elide: Text.ElideRight
        }
        MoneyText {
            objectName: "lineNetAmount"
            amount: root.model.net
            pixelSize: Theme.fontFigure
            weight: Theme.weightBold
        }
        Text {
            Layout.fillWidth: true
            visible: root.model.nothingCounted
            text: "Belum ada hari hadir atau pekerjaan yang dihitung bulan ini."
            font: Theme.smallFont
            color: Theme.textSubtle
            wrapMode: Text.Wrap
        }
    }

    LmCard {
        Layout.fillWidth: true
        title: "Rincian"
        BreakdownRows {
            Layout.fillWidth: true
            rows: root.model.breakdown
        }
    }

    LmCard {
        Layout.fillWidth: true
        visible: root.model.fullPending
        LmSkeletonRows {
            Layout.fillWidth: true
            count: 3
            showAvatar: false
        }
    }

    DayList {
        Layout.fillWidth: true
        visible: root.model.showsDays
        model: root.model
        onDayOpened: day => root.dayOpened(day)
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.model.showsMonthBonus
        spacing: Theme.space2
        LmSectionHeader {
            Layout.fillWidth: true
            title: "Bonus bulan ini"
        }
        LmCard {
            Layout.fillWidth: true
            padding: Theme.space2
            spacing: 0
            LmListRow {
                Layout.fillWidth: true
                iconName: "receipt"
                title: "Atur bonus transaksi"
                trailingText: root.model.transactionBonus.set // qmllint disable type
                              ? Money.formatRupiah(root.model.transactionBonus.amount) : "" // qmllint disable type
                onClicked: root.bonusOpened("transaction", root.model.transactionBonus)
            }
            LmListRow {
                Layout.fillWidth: true
                iconName: "calendar-event"
                title: "Atur bonus bulan ini"
                trailingText: root.model.attendanceBonus.set // qmllint disable type
                              ? Money.formatRupiah(root.model.attendanceBonus.amount) : "" // qmllint disable type
                onClicked: root.bonusOpened("attendance", root.model.attendanceBonus)
            }
        }
    }

    // ---- what was counted
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.model.jobs.length > 0
        spacing: Theme.space2
        LmSectionHeader {
            Layout.fillWidth: true
            title: "Pekerjaan"
        }
        LmCard {
            Layout.fillWidth: true
            padding: Theme.space2
            spacing: 0
            Repeater {
                model: root.model.jobs
                delegate: LmListRow {
                    id: jobRow
                    required property var modelData
                    Layout.fillWidth: true
                    clickable: false
                    title: modelData.title
                    subtitle: modelData.dateText
                    trailing: MoneyText {
                        amount: jobRow.modelData.amount
                    }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.model.attendance.length > 0
        spacing: Theme.space2
        LmSectionHeader {
            Layout.fillWidth: true
            title: "Absensi"
        }
        LmCard {
            Layout.fillWidth: true
            padding: Theme.space2
            spacing: 0
            Repeater {
                model: root.model.attendance
                delegate: LmListRow {
                    required property var modelData
                    Layout.fillWidth: true
                    clickable: false
                    title: modelData.dateText
                    subtitle: modelData.statusText
                    trailingText: modelData.mealText
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.model.kasbon.length > 0
        spacing: Theme.space2
        LmSectionHeader {
            Layout.fillWidth: true
            title: "Potongan kasbon"
        }
        LmCard {
            Layout.fillWidth: true
            padding: Theme.space2
            spacing: 0
            Repeater {
                model: root.model.kasbon
                delegate: RowLayout {
                    id: kasbonRow
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.margins: Theme.space3
                    objectName: "kasbon-" + modelData.id
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.amountText + (modelData.booked ? ", Sudah di buku" : "")
                    spacing: Theme.space3
                    TabularText {
                        Layout.fillWidth: true
                        text: kasbonRow.modelData.amountText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontBody
                        font.weight: Theme.weightSemiBold
                        color: Theme.dangerText
                    }
                    Text {
                        visible: kasbonRow.modelData.booked
                        text: "Sudah di buku"
                        font: Theme.smallFont
                        color: Theme.textSubtle
                    }
                }
            }
        }
    }
}
