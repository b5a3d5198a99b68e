pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// The scheme history on narrow layouts: the summary of each scheme with its
// type and period.
LmSheet {
    id: root

    required property EmployeeModel model

    title: "Riwayat kompensasi"

    Repeater {
        model: root.model.history
        delegate: LmListRow {
            id: line
            required property var modelData
            Layout.fillWidth: true
            clickable: false
            title: modelData.summary
            subtitle: modelData.subtitle
            trailing: [
                LmStatusPill {
                    text: line.modelData.sheetPill
                    tone: line.modelData.pillTone.length > 0 ? line.modelData.pillTone : "neutral"
                }
            ]
        }
    }
}
