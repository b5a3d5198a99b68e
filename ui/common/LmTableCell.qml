import QtQuick
import Lumora.Common

// One cell of an LmTable row, the root of every cell delegate: LmTable's
// own kinds and the ones a table adds through `cells`. The table hands each
// cell { kind, column, row, table }; `row` is the row's model entry, so a
// cell reads other fields of its row by name (row.address) and follows
// their changes.
Item {
    id: root

    required property var modelData

    readonly property var column: modelData.column
    readonly property var row: modelData.row
    // A removed row's model object goes away before its delegate does, so
    // reads of it are optional.
    readonly property var value: column.role ? row?.[column.role] : undefined
    readonly property bool blank: value === null || value === undefined || value === ""
    readonly property bool alignRight: column.align === "right"
    // LmTable's kinds show "–" for a missing value.
    property bool dashWhenBlank: false

    width: modelData.table.columnWidth(column)
    height: modelData.table.rowHeight

    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        visible: root.dashWhenBlank && root.blank
        text: "–"
        font: Theme.bodyFont
        color: Theme.textSubtle
        horizontalAlignment: root.alignRight ? Text.AlignRight : Text.AlignLeft
    }
}
