pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Jobs

// The entries of "Pilihan lain"; cancelling in the danger colour.
ColumnLayout {
    id: root

    required property JobModel model

    signal triggered(string key)

    spacing: 0

    Repeater {
        model: root.model.moreActions
        delegate: LmListRow {
            required property var modelData
            Layout.fillWidth: true
            title: modelData.label
            iconName: modelData.key === "cancel" ? "x-circle-fill"
                                                 : modelData.key === "receipt" ? "camera" : "pencil"
            tone: modelData.key === "cancel" ? "danger" : "primary"
            showChevron: false
            onClicked: root.triggered(modelData.key)
        }
    }
}
