pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Qt.labs.qmlmodels
import Lumora.Common
import Lumora.Shell
import Lumora.Jobs

// The "Pekerjaan" table of the staff view on the desktop. A row opens its
// job; for the cashier's right, every open job has "Terima" (asked first)
// and "Tolak".
LmTable {
    id: root

    required property JobsModel model
    property bool busy: false

    signal acceptRequested(var row)
    signal rejectRequested(var row)

    objectName: "jobTable"
    label: "Pekerjaan"
    clickable: true
    loading: !model.ready && !model.failed
    rows: model.tableRows
    emptyText: model.tableEmptyText
    rowHeight: 60
    columns: {
        const cols = [
            { title: "Tanggal", role: "dateCell", width: 76, kind: "muted" },
            { title: "Pekerjaan", kind: "job" },
            { title: "Karyawan", role: "assignees", width: 200, kind: "muted" },
            { title: "Ongkos kerja", role: "amount", kind: "money", align: "right", width: 128 },
            { title: "Status", role: "statusLabel", toneRole: "statusTone", width: 148, kind: "pill" }
        ]
        if (model.showsDecisions)
            cols.push({ title: "", width: 168, align: "right", kind: "decisions" })
        return cols
    }

    onRowClicked: (index, row) => Router.navigate(row.address)

    cells: DelegateChooser {
        role: "kind"

        DelegateChoice {
            roleValue: "job"
            LmTableCell {
                id: jobCell
                ColumnLayout {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 2
                    LmRouteLink {
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        text: jobCell.row?.description || ""
                        to: jobCell.row?.address || ""
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: jobCell.row?.receiptCell || ""
                        font: Theme.smallFont
                        color: Theme.textMuted
                        elide: Text.ElideRight
                    }
                }
            }
        }
        DelegateChoice {
            roleValue: "decisions"
            LmTableCell {
                id: actionCell
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    spacing: Theme.space2
                    visible: actionCell.row?.open === true
                    LmButton {
                        size: "sm"
                        kind: "outline"
                        text: JobTexts.action("reject")
                        enabled: !root.busy
                        onClicked: root.rejectRequested(actionCell.row)
                    }
                    LmButton {
                        size: "sm"
                        text: JobTexts.action("accept")
                        enabled: !root.busy
                        onClicked: root.acceptRequested(actionCell.row)
                    }
                }
            }
        }
    }
}
