pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common

// A row of bars the screen model has already measured: each bar's height in
// px, its tone and the two lines under it. Hovering a bar shows its full
// figure above it; the same text is the bar's accessible name.
Item {
    id: root

    // [{label, caption, height, tone, tooltip, strongLabel}]; tone is
    // "primary", "faded" (primary at 30 %) or "border".
    property var bars: []
    property int chartHeight: 126
    property string label: ""

    Accessible.role: Accessible.Chart
    Accessible.name: label
    implicitWidth: 240
    implicitHeight: row.implicitHeight

    function barColor(tone) {
        if (tone === "border")
            return Theme.border
        if (tone === "faded")
            return Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.3)
        return Theme.primary
    }

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: Theme.space2

        Repeater {
            model: root.bars
            delegate: ColumnLayout {
                id: column
                required property var modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 2

                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: root.chartHeight
                    Rectangle {
                        id: bar
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.max(6, Math.min(parent.width - 4, 44))
                        height: column.modelData.height
                        radius: Math.min(4, width / 2)
                        color: root.barColor(column.modelData.tone)
                        Accessible.role: Accessible.Graphic
                        Accessible.name: column.modelData.tooltip
                        HoverHandler {
                            id: hover
                        }
                    }
                    Rectangle {
                        visible: hover.hovered
                        z: 2
                        anchors.bottom: bar.top
                        anchors.bottomMargin: Theme.space1
                        anchors.horizontalCenter: bar.horizontalCenter
                        width: tip.implicitWidth + 2 * Theme.space2
                        height: tip.implicitHeight + Theme.space2
                        radius: Theme.radiusSm
                        color: Theme.text
                        Text {
                            id: tip
                            anchors.centerIn: parent
                            text: column.modelData.tooltip
                            font: Theme.captionFont
                            color: Theme.background
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: column.modelData.label
                    horizontalAlignment: Text.AlignHCenter
                    font: Theme.captionFont
                    color: column.modelData.strongLabel === false ? Theme.textSubtle : Theme.text
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: column.modelData.caption || ""
                    horizontalAlignment: Text.AlignHCenter
                    font: Theme.captionFont
                    color: Theme.textSubtle
                    elide: Text.ElideRight
                }
            }
        }
    }
}
