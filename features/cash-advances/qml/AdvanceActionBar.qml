pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.CashAdvances

// The advance's actions in the header: the direct ones ("Tolak", "Setujui",
// "Cairkan", "Catat pelunasan", or "Batalkan" alone) and "Pilihan lain"
// for the rest.
RowLayout {
    id: root

    required property AdvanceModel model
    property bool busy: false
    property string running: ""

    signal triggered(string key)
    signal moreRequested()

    objectName: "actionBar"
    spacing: Theme.space2

    LmButton {
        visible: root.model.moreActions.length > 0
        kind: "quiet"
        text: "Pilihan lain"
        iconName: "three-dots"
        enabled: !root.busy
        onClicked: root.moreRequested()
    }
    Repeater {
        model: root.model.barButtons
        delegate: LmButton {
            required property var modelData
            text: modelData.label
            kind: modelData.kind
            iconName: modelData.icon
            busy: root.running === modelData.key
            enabled: !root.busy || busy
            onClicked: root.triggered(modelData.key)
        }
    }
}
