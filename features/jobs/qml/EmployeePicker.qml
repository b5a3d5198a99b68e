pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Jobs

// "Pilih karyawan": the offered employees not yet in the split.
LmDialog {
    id: root

    required property NewJobModel model

    objectName: "employeePicker"
    title: "Pilih karyawan"

    Flickable {
        Layout.fillWidth: true
        Layout.preferredWidth: 380
        Layout.preferredHeight: Math.min(choices.implicitHeight, 360)
        visible: root.model.pickerChoices.length > 0
        contentHeight: choices.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ColumnLayout {
            id: choices
            width: parent.width
            spacing: 0
            Repeater {
                model: root.model.pickerChoices
                delegate: LmListRow {
                    required property var modelData
                    Layout.fillWidth: true
                    title: modelData.label
                    avatarName: modelData.label
                    showChevron: false
                    onClicked: {
                        root.model.addEmployee(modelData.value)
                        root.close()
                    }
                }
            }
        }
    }
    Text {
        Layout.fillWidth: true
        visible: root.model.pickerChoices.length === 0
        text: root.model.pickerEmptyText
        font: Theme.bodyFont
        color: Theme.textMuted
    }
    buttons: [
        LmButton {
            kind: "outline"
            text: "Tutup"
            onClicked: root.close()
        }
    ]
}
