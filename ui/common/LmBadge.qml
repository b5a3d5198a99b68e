import QtQuick
import Lumora.Common

// A small count bubble (unread notifications, pending items).
Rectangle {
    id: root
    property string text: ""
    property string tone: "danger"

    implicitHeight: 18
    implicitWidth: Math.max(implicitHeight, label.implicitWidth + 10)
    radius: height / 2
    color: Theme.toneColor(tone)
    border.width: 2
    border.color: Theme.surface
    Accessible.ignored: true

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: Theme.textOnPrimary
        font.family: Theme.fontFamily
        font.pixelSize: 11
        font.weight: Theme.weightBold
    }
}
