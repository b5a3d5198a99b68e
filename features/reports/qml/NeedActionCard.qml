pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// "Perlu tindakan": each waiting source with its count, or the all-clear.
LmCard {
    id: root

    title: "Perlu tindakan"
    objectName: "needAction"
    spacing: Theme.space2

    NeedActionModel {
        id: actions
    }

    Text {
        Layout.fillWidth: true
        visible: actions.waiting
        text: "Memuat…"
        font: Theme.bodyFont
        color: Theme.textSubtle
    }
    Text {
        Layout.fillWidth: true
        visible: !actions.waiting && actions.items.length === 0
        text: actions.allClearText
        font: Theme.bodyFont
        color: Theme.textMuted
        wrapMode: Text.Wrap
    }
    Repeater {
        model: actions.waiting ? [] : actions.items
        delegate: LmListRow {
            id: source
            required property var modelData
            Layout.fillWidth: true
            // A narrow column keeps the title whole rather than the arrow.
            showChevron: root.width >= 360
            title: source.modelData.title
            iconName: source.modelData.icon
            tone: source.modelData.tone
            Accessible.name: source.modelData.accessibleText
            onClicked: Router.navigate(source.modelData.address)
            trailing: LmBadge {
                text: source.modelData.badge
                tone: source.modelData.tone
            }
        }
    }
}
