import QtQuick
import Lumora.Common

// An embedded bootstrap icon (ui/common/icons/icons.cmake lists them),
// coloured by `tone` (success, warning, danger, primary, neutral) or `color`.
Item {
    id: root
    property string name: ""
    property string tone: ""
    property color color: tone.length > 0 ? Theme.toneColor(tone) : Theme.text
    property int size: Theme.iconSize

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    SvgIcon {
        anchors.fill: parent
        name: root.name
        color: root.color
    }
}
