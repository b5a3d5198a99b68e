import QtQuick
import Lumora.Common

// Lines of the selected series over the days, with a light grid and the
// first and last day under the axis.
Item {
    id: root

    // [{key, label, tone, selected, values: [n…]}]
    property var series: []
    property var days: []

    implicitHeight: 220
    Accessible.role: Accessible.Chart
    Accessible.name: "Kegiatan harian"

    readonly property real maxValue: {
        let m = 0
        for (const s of series) {
            if (!s.selected)
                continue
            for (const v of s.values)
                m = Math.max(m, v)
        }
        return m
    }

    onSeriesChanged: canvas.requestPaint()
    onWidthChanged: canvas.requestPaint()
    onHeightChanged: canvas.requestPaint()

    Connections {
        target: Theme
        function onDarkChanged() { canvas.requestPaint() }
    }

    Canvas {
        id: canvas
        anchors.fill: parent
        anchors.bottomMargin: 20
        renderStrategy: Canvas.Cooperative
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const w = width
            const h = height
            ctx.strokeStyle = Theme.border
            ctx.lineWidth = 1
            for (let i = 0; i <= 4; ++i) {
                const y = Math.round(4 + (h - 8) * i / 4) + 0.5
                ctx.beginPath()
                ctx.moveTo(0, y)
                ctx.lineTo(w, y)
                ctx.stroke()
            }
            const top = Math.max(1, root.maxValue)
            for (const s of root.series) {
                if (!s.selected || s.values.length === 0)
                    continue
                ctx.strokeStyle = Theme.toneColor(s.tone)
                ctx.lineWidth = 2
                ctx.lineJoin = "round"
                ctx.beginPath()
                const n = s.values.length
                for (let i = 0; i < n; ++i) {
                    const x = n === 1 ? w / 2 : w * i / (n - 1)
                    const y = 4 + (h - 8) * (1 - s.values[i] / top)
                    if (i === 0)
                        ctx.moveTo(x, y)
                    else
                        ctx.lineTo(x, y)
                }
                ctx.stroke()
            }
        }
    }

    Text {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        text: root.days.length > 0 ? Dates.formatDayMonth(root.days[0]) : ""
        font: Theme.captionFont
        color: Theme.textSubtle
    }
    Text {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        text: root.days.length > 0 ? Dates.formatDayMonth(root.days[root.days.length - 1]) : ""
        font: Theme.captionFont
        color: Theme.textSubtle
    }
    Text {
        anchors.right: parent.right
        anchors.top: parent.top
        text: root.maxValue > 0 ? Math.round(root.maxValue) : ""
        font: Theme.captionFont
        color: Theme.textSubtle
    }
}
