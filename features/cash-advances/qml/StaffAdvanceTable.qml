pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Qt.labs.qmlmodels
import Lumora.Common
import Lumora.Shell
import Lumora.CashAdvances

// The "Kasbon" table of the staff view. A row opens its advance; the actions
// column asks before approving, rejecting or disbursing.
LmTable {
    id: root

    required property CashAdvancesModel model
    property bool busy: false

    signal approveRequested(var row)
    signal rejectRequested(var row)
    signal disburseRequested(var row)

    label: "Kasbon"
    clickable: true
    loading: !model.hasData
    rows: model.rows
    emptyText: model.emptyText
    rowHeight: 56
    columns: {
        const cols = [
            { title: "Tanggal", role: "dateText", width: 72, kind: "muted" },
            { title: "Karyawan", width: 200, kind: "employee" },
            { title: "Alasan", role: "reason", kind: "muted" },
            { title: "Jumlah", role: "requestedAmount", kind: "money", align: "right", width: 116 },
            { title: "Sisa", role: "remainingShown", kind: "money", align: "right", width: 116 },
            { title: "Status", role: "statusLabel", toneRole: "statusTone", width: 108, kind: "pill" }
        ]
        if (model.showsActionsColumn)
            cols.push({ title: "", width: 172, align: "right", kind: "actions" })
        return cols
    }

    onRowClicked: (index, row) => Router.navigate(row.address)

    cells: DelegateChooser {
        role: "kind"

        DelegateChoice {
            roleValue: "employee"
            LmTableCell {
                id: nameCell
                RowLayout {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    width: 200
                    clip: true
                    spacing: Theme.space2
                    LmAvatar {
                        name: nameCell.row?.employeeDisplayName || ""
                        size: 28
                    }
                    LmRouteLink {
                        Layout.fillWidth: true
                        Layout.maximumWidth: 164
                        text: nameCell.row?.employeeDisplayName || ""
                        to: nameCell.row?.address || ""
                    }
                }
            }
        }
        DelegateChoice {
            roleValue: "actions"
            LmTableCell {
                id: actionCell
                AdvanceRowActions {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    advance: actionCell.row
                    enabled: !root.busy
                    onApprove: root.approveRequested(actionCell.row)
                    onReject: root.rejectRequested(actionCell.row)
                    onDisburse: root.disburseRequested(actionCell.row)
                }
            }
        }
    }
}
