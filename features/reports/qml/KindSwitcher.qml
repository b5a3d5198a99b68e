pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Common
import Lumora.Reports

// "Jenis laporan": one button per kind, the chosen one filled. Scrolls
// sideways where the six do not fit.
Flickable {
    id: root

    required property ReportsModel model

    objectName: "Jenis laporan"
    Accessible.role: Accessible.PageTabList
    Accessible.name: "Jenis laporan"
    implicitHeight: buttons.implicitHeight
    contentWidth: buttons.implicitWidth
    contentHeight: buttons.implicitHeight
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width
    clip: true

    Row {
        id: buttons
        spacing: Theme.space2
        Repeater {
            model: root.model.kindOptions
            delegate: LmButton {
                required property var modelData
                size: "sm"
                kind: root.model.kind === modelData.value ? "primary" : "outline"
                text: modelData.label
                Accessible.role: Accessible.PageTab
                Accessible.checked: root.model.kind === modelData.value
                onClicked: root.model.kind = modelData.value
            }
        }
    }
}
