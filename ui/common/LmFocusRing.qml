import QtQuick
import Lumora.Common

// The keyboard-focus outline drawn around a control; visible only for focus
// that came from the keyboard.
Rectangle {
    id: root
    property bool shown: false
    property real controlRadius: Theme.radiusMd

    anchors.fill: parent
    anchors.margins: -3
    radius: controlRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Theme.focusRing
    visible: shown
}
