import QtQuick
import Lumora.Common

// A grey placeholder block in the shape of content that is still loading,
// with a slow sheen passing over it.
Rectangle {
    id: root
    property bool circle: false

    implicitWidth: 120
    implicitHeight: 12
    radius: circle ? width / 2 : Theme.radiusSm
    color: Theme.skeleton
    clip: true
    Accessible.ignored: true

    Rectangle {
        id: sheen
        width: root.width * 0.6
        height: root.height
        opacity: 0.8
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: Theme.skeletonShine }
            GradientStop { position: 1; color: "transparent" }
        }
        NumberAnimation on x {
            from: -sheen.width
            to: root.width
            duration: 1400
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
