import QtQuick
import Lumora.Common

// An organization's square badge with its initials.
Rectangle {
    id: root

    property string name: ""
    property int size: 36

    implicitWidth: size
    implicitHeight: size
    radius: Theme.radiusMd
    color: Theme.toneSoft("primary")
    Accessible.ignored: true
    Text {
        anchors.centerIn: parent
        text: Texts.initials(root.name)
        font.family: Theme.fontFamily
        font.pixelSize: Math.round(root.size * 0.38)
        font.weight: Theme.weightSemiBold
        color: Theme.toneText("primary")
    }
}
