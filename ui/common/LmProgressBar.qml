import QtQuick
import Lumora.Common

// A thin bar filled to `value` (0 to 1, clamped) in its tone.
Rectangle {
    id: root
    property real value: 0
    property string tone: "primary"
    property string label: ""
    readonly property real clamped: Math.max(0, Math.min(1, isNaN(value) ? 0 : value))

    objectName: label
    Accessible.role: Accessible.ProgressBar
    Accessible.name: label.length > 0 ? label + " " + Math.round(clamped * 100) + "%" : Math.round(clamped * 100) + "%"

    implicitWidth: 200
    implicitHeight: 8
    radius: height / 2
    color: Theme.dark ? Theme.surfaceMuted : Theme.neutralSoft
    border.width: Theme.dark ? 1 : 0
    border.color: Theme.border

    Rectangle {
        width: root.clamped > 0 ? Math.max(root.height, root.width * root.clamped) : 0
        height: root.height
        radius: root.radius
        color: Theme.toneColor(root.tone)
        Behavior on width { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }
    }
}
