pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.CashAdvances

// "Pilihan lain": the actions that are not on the bar.
LmSheet {
    id: root

    required property AdvanceModel model

    signal triggered(string key)

    title: "Pilihan lain"

    Repeater {
        model: root.model.moreActions
        delegate: LmListRow {
            required property var modelData
            Layout.fillWidth: true
            title: modelData.label
            iconName: modelData.key === "cancel" ? "x-circle-fill" : "cash"
            tone: modelData.key === "cancel" ? "danger" : "primary"
            showChevron: false
            onClicked: {
                root.close()
                root.triggered(modelData.key)
            }
        }
    }
}
