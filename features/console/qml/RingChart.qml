import QtQuick
import Lumora.Common

// A ring of the items' shares with the total and a label in the middle.
Item {
    id: root

    // [{label, count}]
    property var items: []
    property int total: 0
    property string centreLabel: ""
    readonly property var tones: ["primary", "success", "warning", "danger", "neutral"]

    implicitWidth: 160
    implicitHeight: 160
    Accessible.role: Accessible.Chart
    Accessible.name: centreLabel

    onItemsChanged: canvas.requestPaint()
    Connections {
        target: Theme
        function onDarkChanged() { canvas.requestPaint() }
    }

    Canvas {
        id: canvas
        anchors.fill: parent
        renderStrategy: Canvas.Cooperative
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = Math.min(width, height) / 2 - 10
            const cx = width / 2
            const cy = height / 2
            ctx.lineWidth = 18
            ctx.strokeStyle = Theme.surfaceMuted
            ctx.beginPath()
            ctx.arc(cx, cy, r, 0, 2 * Math.PI)
            ctx.stroke()
            if (root.total <= 0)
                return
            let start = -Math.PI / 2
            for (let i = 0; i < root.items.length; ++i) {
                const sweep = 2 * Math.PI * root.items[i].count / root.total
                ctx.strokeStyle = Theme.toneColor(root.tones[i % root.tones.length])
                ctx.beginPath()
                ctx.arc(cx, cy, r, start, start + sweep)
                ctx.stroke()
                start += sweep
            }
        }
    }

    Column {
        anchors.centerIn: parent
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.total
            font: Theme.headingFont
            color: Theme.text
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.centreLabel
            font: Theme.captionFont
            color: Theme.textMuted
        }
    }
}
