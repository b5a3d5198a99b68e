import QtQuick
import Lumora.Common

// A small trend line of daily values.
Canvas {
    id: root

    property var values: []
    property color lineColor: Theme.primary

    implicitHeight: 32
    implicitWidth: 120
    renderStrategy: Canvas.Cooperative
    Accessible.ignored: true

    onValuesChanged: requestPaint()
    onLineColorChanged: requestPaint()
    onWidthChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const n = values.length
        if (n < 2)
            return
        let top = 1
        for (const v of values)
            top = Math.max(top, v)
        ctx.strokeStyle = lineColor
        ctx.lineWidth = 1.5
        ctx.lineJoin = "round"
        ctx.beginPath()
        for (let i = 0; i < n; ++i) {
            const x = width * i / (n - 1)
            const y = 2 + (height - 4) * (1 - values[i] / top)
            if (i === 0)
                ctx.moveTo(x, y)
            else
                ctx.lineTo(x, y)
        }
        ctx.stroke()
    }
}
