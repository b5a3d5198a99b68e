import QtQuick
import QtQuick.Layouts
import Lumora.Common

// A heading above a group of rows or cards, with room for actions on the right.
RowLayout {
    id: root
    property string title: ""
    property string subtitle: ""
    property alias actions: actionRow.data

    spacing: Theme.space3

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Text {
            Layout.fillWidth: true
            text: root.title
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            font.weight: Theme.weightSemiBold
            color: Theme.text
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.subtitle
            font: Theme.smallFont
            color: Theme.textSubtle
            wrapMode: Text.Wrap
        }
    }
    Row {
        id: actionRow
        spacing: Theme.space2
    }
}
