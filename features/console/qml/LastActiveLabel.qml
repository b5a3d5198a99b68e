import QtQuick
import Lumora.Common

// The last day with activity: a dot in its tone and the text ("kemarin").
Row {
    id: root

    property string text: ""
    property string dot: ""
    property bool muted: false

    spacing: 6
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.dot.length > 0
        width: 8
        height: 8
        radius: 4
        color: root.dot === "success" ? Theme.success
             : root.dot === "primary" ? Theme.primary : Theme.textSubtle
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font: Theme.smallFont
        color: root.muted ? Theme.textMuted : Theme.text
    }
}
