import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// "Ubah jendela": one window's times, status, score and meal. Changes stay
// on the page until it is saved; "Hapus" is there while another window
// remains.
LmDialog {
    id: root

    required property BranchModel model
    property int index: -1
    readonly property bool editable: model.canEditRule && !model.saving

    function show(windowIndex) {
        index = windowIndex
        open()
    }

    title: "Ubah jendela"

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space3
        LmTextField {
            Layout.fillWidth: true
            label: "Mulai"
            placeholder: "06:00"
            text: root.visible ? root.model.windowField(root.index, "start") : ""
            readOnly: !root.editable
            onTextEdited: root.model.setWindowField(root.index, "start", text)
        }
        LmTextField {
            Layout.fillWidth: true
            label: "Selesai"
            placeholder: "08:59"
            text: root.visible ? root.model.windowField(root.index, "end") : ""
            readOnly: !root.editable
            onTextEdited: root.model.setWindowField(root.index, "end", text)
        }
    }
    LmSelect {
        Layout.fillWidth: true
        label: "Status"
        options: OrgTexts.windowStatusOptions()
        value: root.visible ? root.model.windowField(root.index, "status") : ""
        enabled: root.editable
        onActivated: value => root.model.setWindowField(root.index, "status", value)
    }
    LmTextField {
        Layout.fillWidth: true
        label: "Skor"
        placeholder: "100"
        inputMethodHints: Qt.ImhDigitsOnly
        text: root.visible ? root.model.windowField(root.index, "score") : ""
        readOnly: !root.editable
        onTextEdited: root.model.setWindowField(root.index, "score", text)
    }
    LmCheckBox {
        text: "Dapat uang makan"
        checked: root.visible && root.model.windowMeal(root.index)
        enabled: root.editable
        onToggled: root.model.setWindowField(root.index, "mealEligible", checked)
    }

    buttons: [
        LmButton {
            visible: root.model.canRemoveWindow
            kind: "danger"
            text: "Hapus"
            enabled: root.editable
            onClicked: {
                root.model.removeWindow(root.index)
                root.close()
            }
        },
        LmButton {
            text: "Selesai"
            onClicked: root.close()
        }
    ]
}
