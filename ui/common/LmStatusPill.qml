import QtQuick
import Lumora.Common

// A record's status: its label on the soft tint of its tone (success,
// warning, danger, primary, neutral; anything else reads as neutral).
Rectangle {
    id: root
    property string text: ""
    property string tone: "neutral"
    property bool dot: true

    objectName: text
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    implicitHeight: 22
    implicitWidth: row.implicitWidth + 2 * Theme.space2 + (dot ? 0 : 2)
    radius: height / 2
    color: Theme.toneSoft(tone)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            visible: root.dot
            width: 6; height: 6; radius: 3
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.toneColor(root.tone)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            color: Theme.toneText(root.tone)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontCaption
            font.weight: Theme.weightSemiBold
        }
    }
}
