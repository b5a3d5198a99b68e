import QtQuick
import Lumora.Common

// A small turning arc for busy buttons and loading toasts.
Item {
    id: root
    property color color: Theme.text
    property int size: 14
    property bool running: visible

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Canvas {
        id: arc
        anchors.fill: parent
        property color strokeColor: root.color
        onStrokeColorChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const w = Math.max(1.5, width / 8)
            ctx.lineWidth = w
            ctx.lineCap = "round"
            ctx.strokeStyle = Qt.rgba(strokeColor.r, strokeColor.g, strokeColor.b, 0.25)
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - w, 0, 2 * Math.PI)
            ctx.stroke()
            ctx.strokeStyle = strokeColor
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - w, 0, Math.PI * 0.6)
            ctx.stroke()
        }
        RotationAnimator on rotation {
            from: 0; to: 360; duration: 800
            loops: Animation.Infinite
            running: root.running
        }
    }
}
