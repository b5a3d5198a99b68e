pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Qt.labs.qmlmodels
import Lumora.Common

// A table in a card: a header row and one row per entry of `rows`.
//
// rows: a list model whose roles the columns name (a screen model's
//   RowListModel), or an array of objects (fixed sample rows).
// columns: [{ title, role?, width?, align?: "left" | "right", kind?, toneRole?, strong? }]
//   - width: fixed px; columns without one share the rest equally
//   - role: the field the cell shows; a missing or empty value shows "–"
//   - kind: "text" (default), "strong", "muted", "money" (the value is an
//     amount), "pill" (the value is the label, `toneRole` names its tone),
//     or a kind of the table's own, drawn by `cells`
// cells: a DelegateChooser on "kind" for the table's own kinds; each choice's
//   delegate is an LmTableCell.
// `label` names the table ("Kasbon"); `emptyText` shows when there are no
// rows; `loading` shows placeholder rows.
Rectangle {
    id: root

    property string label: ""
    property var columns: []
    property var rows: []
    property Component cells: null
    property bool clickable: false
    property bool loading: false
    property string emptyText: ""
    property int rowHeight: 52
    property int horizontalPadding: Theme.space4
    readonly property int count: rowList.count

    signal rowClicked(int index, var row)

    readonly property real fixedWidth: columns.reduce((sum, c) => sum + (c.width || 0), 0)
    readonly property int fillCount: columns.filter(c => !c.width).length
    readonly property real fillWidth: fillCount > 0
        ? Math.max(60, (width - 2 * horizontalPadding - fixedWidth - (columns.length - 1) * Theme.space4) / fillCount) : 0

    function columnWidth(column) { return column.width ? column.width : fillWidth }

    objectName: label
    Accessible.role: Accessible.Table
    Accessible.name: label

    implicitWidth: 640
    implicitHeight: layout.implicitHeight
    radius: Theme.radiusLg
    color: Theme.surface
    border.width: 1
    border.color: Theme.border
    clip: true

    // LmTable's own kinds; anything else goes to `cells`.
    DelegateChooser {
        id: builtInCells
        role: "kind"

        DelegateChoice {
            roleValue: "money"
            LmTableCell {
                id: moneyCell
                dashWhenBlank: true
                MoneyText {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: moneyCell.alignRight ? undefined : parent.left
                    anchors.right: moneyCell.alignRight ? parent.right : undefined
                    visible: !moneyCell.blank
                    amount: moneyCell.blank ? 0 : moneyCell.value
                    horizontalAlignment: moneyCell.alignRight ? Qt.AlignRight : Qt.AlignLeft
                    weight: moneyCell.column.strong ? Theme.weightSemiBold : Theme.weightMedium
                }
            }
        }
        DelegateChoice {
            roleValue: "pill"
            LmTableCell {
                id: pillCell
                dashWhenBlank: true
                LmStatusPill {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: pillCell.alignRight ? undefined : parent.left
                    anchors.right: pillCell.alignRight ? parent.right : undefined
                    visible: !pillCell.blank
                    text: pillCell.blank ? "" : pillCell.value
                    tone: (pillCell.column.toneRole ? pillCell.row?.[pillCell.column.toneRole] : "") || "neutral"
                }
            }
        }
        DelegateChoice {
            // "text", "strong" and "muted"
            roleValue: "text"
            LmTableCell {
                id: textCell
                dashWhenBlank: true
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: !textCell.blank
                    text: textCell.blank ? "" : String(textCell.value)
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    font.weight: textCell.column.kind === "strong" ? Theme.weightSemiBold : Theme.weightRegular
                    color: textCell.column.kind === "muted" ? Theme.textMuted : Theme.text
                    horizontalAlignment: textCell.alignRight ? Text.AlignRight : Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
        DelegateChoice {
            delegate: root.cells
        }
    }

    ColumnLayout {
        id: layout
        width: parent.width
        spacing: 0

        // Header
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 40
            color: Theme.surfaceMuted
            radius: Theme.radiusLg
            Rectangle { // square bottom corners of the rounded header
                anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                height: parent.radius; color: parent.color
            }
            Rectangle {
                anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                height: 1; color: Theme.border
            }
            Row {
                anchors.fill: parent
                anchors.leftMargin: root.horizontalPadding
                anchors.rightMargin: root.horizontalPadding
                spacing: Theme.space4
                Repeater {
                    model: root.columns
                    delegate: Text {
                        required property var modelData
                        width: root.columnWidth(modelData)
                        height: parent.height
                        text: modelData.title || ""
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontCaption
                        font.weight: Theme.weightSemiBold
                        font.letterSpacing: 0.2
                        color: Theme.textSubtle
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: modelData.align === "right" ? Text.AlignRight : Text.AlignLeft
                        elide: Text.ElideRight
                        Accessible.role: Accessible.ColumnHeader
                        Accessible.name: text
                    }
                }
            }
        }

        LmSkeletonRows {
            Layout.fillWidth: true
            Layout.margins: root.horizontalPadding
            visible: root.loading
            count: 4
            showAvatar: false
        }

        Text {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space8
            Layout.bottomMargin: Theme.space8
            visible: !root.loading && rowList.count === 0 && root.emptyText.length > 0
            text: root.emptyText
            font: Theme.bodyFont
            color: Theme.textSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        // The page scrolls, not the table: the list is as tall as its rows.
        ListView {
            id: rowList
            Layout.fillWidth: true
            Layout.preferredHeight: contentHeight
            visible: count > 0
            interactive: false
            model: root.loading ? null : root.rows
            delegate: T.AbstractButton {
                id: rowItem
                required property var model
                required property int index
                // An array entry arrives as modelData; a list model's row
                // (more than one role) is `model` itself, roles as properties.
                readonly property var row: model.modelData !== undefined ? model.modelData : model

                width: ListView.view.width
                implicitHeight: root.rowHeight
                enabled: true
                hoverEnabled: root.clickable
                focusPolicy: root.clickable ? Qt.StrongFocus : Qt.NoFocus
                Accessible.role: Accessible.Row
                // What a screen reader says for the row: every cell that reads
                // as text, in column order.
                Accessible.name: root.columns.map(c => c.value ? c.value(row)
                                                      : c.role ? row?.[c.role] : "")
                                             .filter(t => t !== undefined && t !== null && String(t).length > 0)
                                             .join(", ")
                onClicked: if (root.clickable) root.rowClicked(index, row)

                background: Rectangle {
                    color: root.clickable && rowItem.hovered ? Theme.surfaceHover : "transparent"
                    Rectangle {
                        anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                        height: 1
                        color: Theme.border
                        visible: rowItem.index < rowList.count - 1
                    }
                    LmFocusRing { shown: rowItem.visualFocus; anchors.margins: 1; controlRadius: 0 }
                }

                contentItem: Item {
                    Row {
                        anchors.fill: parent
                        anchors.leftMargin: root.horizontalPadding
                        anchors.rightMargin: root.horizontalPadding
                        spacing: Theme.space4

                        Repeater {
                            // The cell of each column, chosen by its kind.
                            model: root.columns.map(column => ({
                                kind: !column.kind || column.kind === "strong" || column.kind === "muted"
                                      ? "text" : column.kind,
                                column: column,
                                row: rowItem.row,
                                table: root
                            }))
                            delegate: builtInCells
                        }
                    }
                }
            }
        }
    }
}
