pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Transactions

// The transactions of the rail layouts (and the split view's left pane): the
// till's period chips, the summary card, the rows in date groups and the
// note of a cut-short list. A failed load stands in for summary and rows.
ColumnLayout {
    id: root

    required property TransactionsModel model
    // The row shown in the split view's right pane.
    property string selectedId: ""
    readonly property bool kasir: model.layoutKind === "kasir"

    spacing: Theme.space4

    PeriodChips {
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        visible: root.kasir
        model: root.model
    }

    ScreenState {
        Layout.fillWidth: true
        model: root.model
    }

    SummaryCard {
        Layout.fillWidth: true
        visible: !root.model.failed
        model: root.model
        kasir: root.kasir
    }

    LmCard {
        Layout.fillWidth: true
        visible: !root.model.failed && !root.model.ready
        LmSkeletonRows {
            Layout.fillWidth: true
            count: 4
        }
    }

    // No transaction in the period at all.
    LmCard {
        Layout.fillWidth: true
        visible: !root.model.failed && root.model.ready && root.model.rows.count === 0
        objectName: "noTransactions"
        spacing: Theme.space3
        LmIcon {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.space4
            name: "receipt"
            size: 32
            color: Theme.textSubtle
        }
        Text {
            Layout.fillWidth: true
            text: root.model.emptyText
            font: Theme.bodyStrongFont
            color: Theme.text
            horizontalAlignment: Text.AlignHCenter
        }
        LmButton {
            Layout.fillWidth: true
            visible: root.model.canCreate
            text: "Catat transaksi"
            iconName: "plus-lg"
            onClicked: Router.navigate("/transaksi/new")
        }
        Text {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.space2
            visible: !root.model.canCreate
            text: root.model.noAccessMessage
            font: Theme.smallFont
            color: Theme.textMuted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    Rectangle {
        Layout.fillWidth: true
        visible: !root.model.failed && root.model.ready && root.model.rows.count > 0
        objectName: "transactionList"
        implicitHeight: column.implicitHeight + 2 * Theme.space2
        radius: Theme.radiusLg
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.space2
            spacing: 0

            Repeater {
                // Hidden layouts hold no delegates.
                model: root.visible ? root.model.rows : null
                delegate: ColumnLayout {
                    id: entry
                    required property var model
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0

                    Text {
                        Layout.fillWidth: true
                        Layout.topMargin: entry.index > 0 ? Theme.space4 : Theme.space2
                        Layout.leftMargin: Theme.space4
                        Layout.bottomMargin: Theme.space1
                        visible: root.model.showsGroupLabels && (entry.model?.groupStart || false)
                        text: entry.model?.groupLabel || ""
                        font: Theme.captionFont
                        color: Theme.textSubtle
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    TransactionRow {
                        Layout.fillWidth: true
                        transaction: entry.model
                        kasir: root.kasir
                        selected: root.selectedId.length > 0 && entry.model?.id === root.selectedId
                        divider: entry.index < root.model.rows.count - 1
                    }
                }
            }
        }
    }

    CappedNote {
        Layout.fillWidth: true
        model: root.model
    }
}
