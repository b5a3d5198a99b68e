import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common

// A table in a card: a header row and one row per entry of `rows`.
//
// columns: [{ title, role, width?, align?: "left" | "right", kind?, value?, delegate? }]
//   - width: fixed px; columns without one share the rest equally
//   - value(row): what the cell shows (default row[role]); null or "" shows "–"
//   - kind: "text" (default), "strong", "muted", "money" (value is an amount),
//     "pill" (value is { text, tone })
//   - delegate: a Component for anything else; its root gets `row`, `value`
//     and `rowIndex` set when it declares them
// `label` names the table ("Kasbon"); `emptyText` shows when there are no
// rows; `loading` shows placeholder rows.
Rectangle {
    id: root

    property string label: ""
    property var columns: []
    property var rows: []
    property bool clickable: false
    property bool loading: false
    property string emptyText: ""
    property int rowHeight: 52
    property int horizontalPadding: Theme.space4

    signal rowClicked(int index, var row)

    readonly property real fixedWidth: columns.reduce((sum, c) => sum + (c.width || 0), 0)
    readonly property int fillCount: columns.filter(c => !c.width).length
    readonly property real fillWidth: fillCount > 0
        ? Math.max(60, (width - 2 * horizontalPadding - fixedWidth - (columns.length - 1) * Theme.space4) / fillCount) : 0

    function columnWidth(column) { return column.width ? column.width : fillWidth }
    function cellValue(column, row) {
        return column.value ? column.value(row) : (column.role ? row[column.role] : undefined)
    }

    objectName: label
    Accessible.role: Accessible.Table
    Accessible.name: label

    implicitWidth: 640
    implicitHeight: column.implicitHeight
    radius: Theme.radiusLg
    color: Theme.surface
    border.width: 1
    border.color: Theme.border
    clip: true

    ColumnLayout {
        id: column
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
            visible: !root.loading && root.rows.length === 0 && root.emptyText.length > 0
            text: root.emptyText
            font: Theme.bodyFont
            color: Theme.textSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Repeater {
            model: root.loading ? [] : root.rows
            delegate: T.AbstractButton {
                id: rowItem
                required property var modelData
                required property int index
                readonly property var rowData: modelData
                readonly property int rowIndex: index

                Layout.fillWidth: true
                implicitHeight: root.rowHeight
                enabled: true
                hoverEnabled: root.clickable
                focusPolicy: root.clickable ? Qt.StrongFocus : Qt.NoFocus
                Accessible.role: Accessible.Row
                Accessible.name: root.columns.length > 0 ? String(root.cellValue(root.columns[0], rowData) ?? "") : ""
                onClicked: if (root.clickable) root.rowClicked(rowIndex, rowData)

                background: Rectangle {
                    color: root.clickable && rowItem.hovered ? Theme.surfaceHover : "transparent"
                    Rectangle {
                        anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                        height: 1
                        color: Theme.border
                        visible: rowItem.rowIndex < root.rows.length - 1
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
                            model: root.columns
                            delegate: Item {
                                id: cell
                                required property var modelData
                                readonly property var column: modelData
                                readonly property var value: root.cellValue(column, rowItem.rowData)
                                readonly property bool blank: value === null || value === undefined || value === ""
                                readonly property bool alignRight: column.align === "right"
                                width: root.columnWidth(column)
                                height: parent.height

                                Loader {
                                    anchors.verticalCenter: parent.verticalCenter
                                    anchors.left: cell.alignRight ? undefined : parent.left
                                    anchors.right: cell.alignRight ? parent.right : undefined
                                    sourceComponent: cell.column.delegate ? cell.column.delegate
                                                   : cell.blank ? dashCell
                                                   : cell.column.kind === "money" ? moneyCell
                                                   : cell.column.kind === "pill" ? pillCell : textCell
                                    onLoaded: {
                                        if (!cell.column.delegate)
                                            return
                                        if ("row" in item) item.row = Qt.binding(() => rowItem.rowData)
                                        if ("value" in item) item.value = Qt.binding(() => cell.value)
                                        if ("rowIndex" in item) item.rowIndex = Qt.binding(() => rowItem.rowIndex)
                                    }
                                }

                                Component {
                                    id: textCell
                                    Text {
                                        width: cell.width
                                        text: String(cell.value)
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.fontBody
                                        font.weight: cell.column.kind === "strong" ? Theme.weightSemiBold : Theme.weightRegular
                                        color: cell.column.kind === "muted" ? Theme.textMuted : Theme.text
                                        horizontalAlignment: cell.alignRight ? Text.AlignRight : Text.AlignLeft
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                    }
                                }
                                Component {
                                    id: dashCell
                                    Text {
                                        width: cell.width
                                        text: "–"
                                        font: Theme.bodyFont
                                        color: Theme.textSubtle
                                        horizontalAlignment: cell.alignRight ? Text.AlignRight : Text.AlignLeft
                                    }
                                }
                                Component {
                                    id: moneyCell
                                    MoneyText {
                                        amount: cell.value
                                        horizontalAlignment: cell.alignRight ? Qt.AlignRight : Qt.AlignLeft
                                        weight: cell.column.strong ? Theme.weightSemiBold : Theme.weightMedium
                                    }
                                }
                                Component {
                                    id: pillCell
                                    LmStatusPill {
                                        text: cell.value.text
                                        tone: cell.value.tone || "neutral"
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
