pragma ComponentBehavior: Bound

import QtQuick
import Qt.labs.qmlmodels
import Lumora.Common
import Lumora.Shell
import Lumora.Transactions

// The "Transaksi" table of the wide screens: the owner's (receipt number,
// cashier and status columns) or the till's (amounts first, a voided row
// muted with its reason in the note cell). It keeps its least width and
// scrolls sideways in a narrower column. A row opens its transaction.
Flickable {
    id: root

    required property TransactionsModel model
    property bool kasir: false
    readonly property int leastWidth: kasir ? 620 : 900

    implicitHeight: table.implicitHeight
    contentWidth: table.width
    contentHeight: table.height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width
    clip: true

    LmTable {
        id: table
        width: Math.max(root.width, root.leastWidth)
        label: "Transaksi"
        clickable: true
        loading: !root.model.ready
        // Hidden layouts hold no delegates.
        rows: !root.visible ? [] : root.kasir ? root.model.rows : root.model.tableRows
        emptyText: root.model.emptyText
        columns: root.kasir
            ? [
                { title: "Nomor", role: "number", width: 110, kind: "link" },
                { title: "Jam", role: "timeText", width: 70, kind: "cell" },
                { title: "Pembayaran", role: "paymentLabel", width: 110, kind: "cell" },
                { title: "Catatan", role: "noteCell", kind: "cell" },
                { title: "Jumlah", role: "amount", width: 140, align: "right", kind: "amount" }
            ]
            : [
                { title: "Nomor", role: "number", width: 150, kind: "link" },
                { title: "Jam", role: "timeText", width: 80, kind: "muted" },
                { title: "Kasir", role: "cashier", width: 170 },
                { title: "Pembayaran", role: "paymentLabel", width: 130 },
                { title: "Catatan", role: "noteCell", kind: "muted" },
                { title: "Jumlah", role: "amount", width: 130, align: "right", kind: "amount" },
                { title: "Status", role: "statusLabel", toneRole: "statusTone", width: 130, kind: "pill" }
            ]

        onRowClicked: (index, row) => Router.navigate(row.address)

        cells: DelegateChooser {
            role: "kind"

            DelegateChoice {
                roleValue: "link"
                LmTableCell {
                    id: linkCell
                    LmRouteLink {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width)
                        text: linkCell.row?.number || ""
                        to: linkCell.row?.address || ""
                    }
                }
            }
            DelegateChoice {
                // The till's text cells: muted on a voided row.
                roleValue: "cell"
                LmTableCell {
                    id: textCell
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        text: String(textCell.value ?? "")
                        font: Theme.bodyFont
                        color: textCell.row?.voided ? Theme.textSubtle : Theme.text
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
            DelegateChoice {
                // A voided amount no longer counts: normal weight, muted.
                roleValue: "amount"
                LmTableCell {
                    id: amountCell
                    MoneyText {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        amount: amountCell.value || 0
                        horizontalAlignment: Qt.AlignRight
                        weight: amountCell.row?.voided ? Theme.weightRegular : Theme.weightSemiBold
                        color: amountCell.row?.voided ? Theme.textMuted : Theme.text
                    }
                }
            }
        }
    }
}
