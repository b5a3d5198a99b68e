import QtQuick
import QtQuick.Layouts
import Lumora.Common

// One figure of the system page: label, value with an optional rating dot,
// a caption, and room for a small chart.
Rectangle {
    id: root

    property string label: ""
    property string value: "—"
    property string tone: ""
    property string caption: ""
    default property alias extra: extraColumn.data

    implicitHeight: column.implicitHeight + 2 * Theme.space4
    radius: Theme.radiusLg
    color: Theme.surface
    border.width: 1
    border.color: Theme.border
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + value

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.space4
        spacing: Theme.space1
        Text {
            text: root.label
            font: Theme.labelFont
            color: Theme.textMuted
        }
        RowLayout {
            spacing: Theme.space2
            Rectangle {
                visible: root.tone.length > 0
                implicitWidth: 10
                implicitHeight: 10
                radius: 5
                color: Theme.toneColor(root.tone)
            }
            Text {
                text: root.value
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontHeading
                font.weight: Theme.weightBold
                color: Theme.text
            }
        }
        ColumnLayout {
            id: extraColumn
            Layout.fillWidth: true
            spacing: 0
        }
        Text {
            Layout.fillWidth: true
            text: root.caption
            font: Theme.captionFont
            color: Theme.textSubtle
            wrapMode: Text.Wrap
        }
    }
}
