import QtQuick
import QtQuick.Layouts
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
            { title: "Karyawan", width: 200, delegate: nameCell },
            { title: "Alasan", role: "reason", kind: "muted" },
            { title: "Jumlah", role: "requestedAmount", kind: "money", align: "right", width: 116 },
            { title: "Sisa", role: "remainingShown", kind: "money", align: "right", width: 116 },
            { title: "Status", width: 108, kind: "pill", value: r => ({ text: r.statusLabel, tone: r.statusTone }) }
        ]
        if (model.showsActionsColumn)
            cols.push({ title: "", width: 172, align: "right", delegate: actionCell })
        return cols
    }

    onRowClicked: (index, row) => Router.navigate(row.address)

    Component {
        id: nameCell
        RowLayout {
            property var row: ({})
            width: 200
            clip: true
            spacing: Theme.space2
            LmAvatar {
                name: row.employeeDisplayName || ""
                size: 28
            }
            LmRouteLink {
                Layout.fillWidth: true
                Layout.maximumWidth: 164
                text: row.employeeDisplayName || ""
                to: row.address || ""
            }
        }
    }

    Component {
        id: actionCell
        AdvanceRowActions {
            property var row: ({})
            advance: row
            enabled: !root.busy
            onApprove: root.approveRequested(row)
            onReject: root.rejectRequested(row)
            onDisburse: root.disburseRequested(row)
        }
    }
}
