pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// "Catat": what the user may create, each opening its screen.
LmDialog {
    id: root

    // ShellModel.quickCreateEntries.
    property var entries: []

    objectName: "quickCreate"
    title: "Catat"

    ColumnLayout {
        // The popup itself is no item; UI tests find the dialog by this name.
        objectName: "quickCreateMenu"
        Layout.fillWidth: true
        spacing: Theme.space1

        Repeater {
            model: root.entries
            LmListRow {
                required property var modelData
                Layout.fillWidth: true
                title: modelData.label
                iconName: modelData.icon
                onHoveredChanged: if (hovered) Router.prefetch(modelData.address)
                onClicked: {
                    root.close()
                    Router.navigate(modelData.address)
                }
            }
        }
    }
}
