pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Qt.labs.qmlmodels
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// The "Tim" table of wide layouts: who, role, branch, today's times when the
// viewer sees them, and the status of today (a link to the record).
LmTable {
    id: root

    required property EmployeesModel model

    label: "Tim"
    clickable: true
    loading: !model.hasData
    rows: model.rows
    emptyText: model.emptyText
    rowHeight: 56
    columns: {
        const cols = [
            { title: "Nama", width: 260, kind: "person" },
            { title: "Peran", role: "roleName", kind: "muted" },
            { title: "Cabang", role: "branchName", kind: "muted" }
        ]
        if (model.showsTimes) {
            cols.push({ title: "Masuk", role: "clockIn", width: 80 })
            cols.push({ title: "Pulang", role: "clockOut", width: 80 })
        }
        cols.push({ title: "Status", width: 160, kind: "status" })
        return cols
    }

    onRowClicked: (index, row) => Router.navigate(row.address)

    cells: DelegateChooser {
        role: "kind"

        DelegateChoice {
            roleValue: "person"
            LmTableCell {
                id: nameCell
                RowLayout {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    width: nameCell.width
                    clip: true
                    spacing: Theme.space2
                    EmployeePhoto {
                        name: nameCell.row?.name || ""
                        employeeId: nameCell.row?.id || ""
                        version: nameCell.row?.avatarVersion || ""
                        size: 32
                    }
                    LmRouteLink {
                        Layout.fillWidth: true
                        Layout.maximumWidth: nameCell.width - 48
                        text: nameCell.row?.name || ""
                        to: nameCell.row?.address || ""
                    }
                }
            }
        }
        DelegateChoice {
            roleValue: "status"
            LmTableCell {
                id: statusCell
                readonly property string link: statusCell.row?.recordAddress || ""
                LmStatusPill {
                    id: pill
                    anchors.verticalCenter: parent.verticalCenter
                    text: statusCell.row?.statusLabel || ""
                    tone: statusCell.row?.statusTone || "neutral"
                }
                MouseArea {
                    anchors.fill: pill
                    visible: statusCell.link.length > 0
                    cursorShape: Qt.PointingHandCursor
                    onClicked: Router.navigate(statusCell.link)
                }
            }
        }
    }
}
