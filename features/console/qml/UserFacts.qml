pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// Labelled facts of an account, one per line: [{label, value, tooltip?,
// link?, tone?}]; a fact with a link leads there.
ColumnLayout {
    id: root

    property var facts: []

    spacing: Theme.space2

    Repeater {
        model: root.facts
        RowLayout {
            id: fact
            required property var modelData
            Layout.fillWidth: true
            spacing: Theme.space3
            Text {
                Layout.preferredWidth: 120
                text: fact.modelData.label
                font: Theme.smallFont
                color: Theme.textMuted
            }
            LmRouteLink {
                Layout.fillWidth: true
                visible: (fact.modelData.link || "").length > 0
                to: fact.modelData.link || ""
                text: fact.modelData.value
            }
            Text {
                id: value
                Layout.fillWidth: true
                visible: (fact.modelData.link || "").length === 0
                text: fact.modelData.value
                font: Theme.bodyFont
                color: fact.modelData.tone ? Theme.toneText(fact.modelData.tone) : Theme.text
                elide: Text.ElideRight
                HoverHandler { id: hover }
                ConsoleTip {
                    shown: hover.hovered && (fact.modelData.tooltip || "").length > 0
                    text: fact.modelData.tooltip || ""
                }
            }
        }
    }
}
