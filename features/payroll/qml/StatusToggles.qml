pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common

// A group of attendance statuses as toggle buttons: pressed ones filled,
// the others outlined.
ColumnLayout {
    id: root

    property string label: ""
    // [{value, label}]
    property var options: []
    property var chosen: []

    signal toggled(string status)

    spacing: 6

    LmFieldLabel {
        text: root.label
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.space2
        Repeater {
            model: root.options
            delegate: LmButton {
                id: toggle
                required property var modelData
                readonly property bool pressedIn: root.chosen.indexOf(modelData.value) >= 0
                objectName: root.label + ": " + modelData.label
                size: "sm"
                kind: pressedIn ? "primary" : "outline"
                text: modelData.label
                checkable: true
                checked: pressedIn
                Accessible.name: root.label + ": " + modelData.label
                onClicked: root.toggled(toggle.modelData.value)
            }
        }
    }
}
