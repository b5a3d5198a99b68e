import QtQuick
import QtQuick.Layouts
import Lumora.Common

// A bordered surface with an optional title row; children stack in a column.
// Put buttons or links for the title row into `actions`.
Rectangle {
    id: root
    property string title: ""
    property string subtitle: ""
    property int padding: Theme.space5
    property int spacing: Theme.space4
    default property alias content: body.data
    property alias actions: actionRow.data

    objectName: title
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    implicitWidth: body.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 2 * padding
    radius: Theme.radiusLg
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: root.padding
        spacing: root.spacing

        RowLayout {
            visible: root.title.length > 0 || actionRow.children.length > 0
            Layout.fillWidth: true
            spacing: Theme.space3
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.title
                    font: Theme.titleFont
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

        ColumnLayout {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: root.spacing
        }
    }
}
