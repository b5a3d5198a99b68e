pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Common

// A small bar chart of daily values, tallest bar at full height.
Item {
    id: root

    property var values: []
    property color color: Theme.primary
    readonly property real peak: Math.max(1, ...root.values)

    implicitWidth: 120
    implicitHeight: 28
    Accessible.ignored: true

    Row {
        anchors.fill: parent
        spacing: 1
        Repeater {
            model: root.values
            Rectangle {
                required property var modelData
                anchors.bottom: parent.bottom
                width: Math.max(1, (root.width - (root.values.length - 1)) / Math.max(1, root.values.length))
                height: modelData > 0 ? Math.max(2, root.height * modelData / root.peak) : 1
                radius: 1
                color: modelData > 0 ? root.color : Theme.border
            }
        }
    }
}
