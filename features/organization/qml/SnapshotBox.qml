import QtQuick
import QtQuick.Layouts
import Lumora.Common

// One snapshot of an entry: its heading over the JSON in a fixed-width,
// wrapping box.
ColumnLayout {
    id: root

    property string title: ""
    property string text: ""

    spacing: Theme.space1
    Text {
        text: root.title
        font: Theme.labelFont
        color: Theme.textMuted
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: body.implicitHeight + 2 * Theme.space3
        radius: Theme.radiusMd
        color: Theme.surfaceMuted
        border.width: 1
        border.color: Theme.border
        TextEdit {
            id: body
            anchors.fill: parent
            anchors.margins: Theme.space3
            text: root.text
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            font.family: "monospace"
            font.pixelSize: Theme.captionFont.pixelSize
            color: Theme.text
            Accessible.name: root.title
        }
    }
}
