pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common

// "Jenis pembayaran": the revenue split into cash, non-cash and deposits as
// one stacked bar (empty when nothing was taken) and a legend row for each.
LmCard {
    id: root

    // [{key, label, amountText, percentText, share, tone}]
    property var parts: []

    title: "Jenis pembayaran"

    function partColor(tone) {
        if (tone === "half")
            return Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.5)
        if (tone === "border")
            return Theme.borderStrong
        return Theme.primary
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 12
        radius: 6
        color: Theme.surfaceMuted
        clip: true
        Accessible.role: Accessible.Graphic
        Accessible.name: root.parts.map(p => p.label + " " + p.percentText).join(", ")
        Row {
            id: segments
            anchors.fill: parent
            Repeater {
                model: root.parts
                delegate: Rectangle {
                    required property var modelData
                    width: segments.width * Math.max(0, modelData.share)
                    height: segments.height
                    color: root.partColor(modelData.tone)
                }
            }
        }
    }

    Repeater {
        model: root.parts
        delegate: RowLayout {
            id: legend
            required property var modelData
            Layout.fillWidth: true
            spacing: Theme.space2
            Rectangle {
                implicitWidth: 10
                implicitHeight: 10
                radius: 5
                color: root.partColor(legend.modelData.tone)
            }
            Text {
                Layout.fillWidth: true
                text: legend.modelData.label
                font: Theme.bodyFont
                color: Theme.text
                elide: Text.ElideRight
            }
            Text {
                text: legend.modelData.amountText
                font: Theme.bodyStrongFont
                color: Theme.text
            }
            Text {
                Layout.preferredWidth: 40
                horizontalAlignment: Text.AlignRight
                text: legend.modelData.percentText
                font: Theme.labelFont
                color: Theme.textMuted
            }
        }
    }
}
