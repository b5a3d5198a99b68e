pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// "Jendela jam": the clock-in windows with the status and score each gives;
// a row opens its window, "Tambah jendela" appends the next one.
LmCard {
    id: root

    required property BranchModel model

    signal windowOpened(int index)

    title: "Jendela jam"

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        Repeater {
            model: root.model.windows
            delegate: LmListRow {
                id: windowRow
                required property var modelData
                required property int index
                Layout.fillWidth: true
                title: modelData.title
                iconName: "clock"
                tone: modelData.tone
                onClicked: root.windowOpened(index)
                trailing: [
                    LmStatusPill {
                        text: windowRow.modelData.pill
                        tone: windowRow.modelData.tone
                    }
                ]
            }
        }
        LmListRow {
            Layout.fillWidth: true
            visible: root.model.canEditRule
            enabled: !root.model.saving
            title: "Tambah jendela"
            iconName: "plus-lg"
            showChevron: false
            onClicked: {
                const index = root.model.addWindow()
                if (index >= 0)
                    root.windowOpened(index)
            }
        }
    }
}
