pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Jobs

// The job's actions: "Pilihan lain" for the entries of the menu, then the
// direct buttons; under a job that may not be acted on, the line that says
// so.
ColumnLayout {
    id: root

    required property JobModel model
    property bool busy: false
    property string running: ""
    // A narrow column keeps the menu as an icon so the buttons still fit.
    readonly property bool narrow: width < 340

    signal triggered(string key)
    signal moreRequested()

    objectName: "actionBar"
    spacing: Theme.space2
    visible: model.hasJob && (model.barButtons.length > 0 || model.moreActions.length > 0
                              || model.showsLockedLine)

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        visible: root.model.barButtons.length > 0 || root.model.moreActions.length > 0

        LmButton {
            visible: root.model.moreActions.length > 0 && !root.narrow
            kind: "quiet"
            text: "Pilihan lain"
            iconName: "three-dots"
            enabled: !root.busy
            onClicked: root.moreRequested()
        }
        LmIconButton {
            visible: root.model.moreActions.length > 0 && root.narrow
            label: "Pilihan lain"
            iconName: "three-dots"
            enabled: !root.busy
            onClicked: root.moreRequested()
        }
        Item {
            Layout.fillWidth: true
        }
        Repeater {
            model: root.model.barButtons
            delegate: LmButton {
                required property var modelData
                text: modelData.label
                kind: modelData.kind
                busy: root.running === modelData.key
                enabled: !root.busy || busy
                onClicked: root.triggered(modelData.key)
            }
        }
    }
    Text {
        Layout.fillWidth: true
        visible: root.model.showsLockedLine
        text: JobTexts.lockedText()
        font: Theme.smallFont
        color: Theme.textMuted
        horizontalAlignment: Text.AlignHCenter
    }
}
