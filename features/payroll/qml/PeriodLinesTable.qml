pragma ComponentBehavior: Bound

import QtQuick
import Qt.labs.qmlmodels
import Lumora.Common
import Lumora.Shell
import Lumora.Payroll

// The lines of a period as a table: the sidebar's full set of columns, or
// the rail's shorter one. A row (its name, its arrow) opens the line.
LmTable {
    id: root

    required property PayPeriodModel model
    // The sidebar's columns; false: the rail's.
    property bool wide: true

    label: "Gaji"
    clickable: true
    rows: model.lines
    emptyText: "Belum ada gaji."
    columns: wide
             ? [
                   { title: "Karyawan", kind: "employee" },
                   { title: "Hadir", role: "daysText", width: 90 },
                   { title: "Gaji harian", role: "fixedSalary", kind: "money", align: "right", width: 140 },
                   { title: "Bagian pekerjaan", role: "jobShare", kind: "money", align: "right", width: 150 },
                   { title: "Uang makan", role: "meal", kind: "money", align: "right", width: 120 },
                   { title: "Potongan kasbon", role: "kasbon", kind: "deduction", align: "right", width: 140 },
                   { title: "Gaji bersih", role: "net", kind: "money", align: "right", width: 130, strong: true },
                   { title: "", kind: "open", width: 48, align: "right" }
               ]
             : [
                   { title: "Karyawan", kind: "employee" },
                   { title: "Hari hadir", role: "days", width: 84, align: "right" },
                   { title: "Pekerjaan", role: "jobShare", kind: "money", align: "right", width: 120 },
                   { title: "Uang makan", role: "meal", kind: "money", align: "right", width: 110 },
                   { title: "Kasbon", role: "kasbon", kind: "deduction", align: "right", width: 110 },
                   { title: "Bersih", role: "net", kind: "money", align: "right", width: 120, strong: true }
               ]

    onRowClicked: (index, row) => Router.navigate(row.address)

    cells: DelegateChooser {
        role: "kind"

        DelegateChoice {
            roleValue: "employee"
            LmTableCell {
                id: nameCell
                LmRouteLink {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    width: Math.min(implicitWidth, parent.width)
                    text: nameCell.row?.name || ""
                    to: nameCell.row?.address || ""
                }
            }
        }
        DelegateChoice {
            roleValue: "deduction"
            LmTableCell {
                id: deductionCell
                dashWhenBlank: true
                MoneyText {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    visible: !deductionCell.blank
                    amount: deductionCell.blank ? 0 : deductionCell.value
                    sign: "\u2212"
                    color: Theme.dangerText
                }
            }
        }
        DelegateChoice {
            roleValue: "open"
            LmTableCell {
                id: openCell
                LmIconButton {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    size: 32
                    iconSize: 14
                    label: openCell.row?.openLabel || ""
                    iconName: "chevron-right"
                    onClicked: Router.navigate(openCell.row?.address || "")
                }
            }
        }
    }
}
