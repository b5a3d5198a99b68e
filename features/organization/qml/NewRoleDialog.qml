import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// "Buat peran": the name only; it cannot close while it saves, and a success
// clears and closes it.
LmDialog {
    id: root

    required property RolesModel model

    title: "Buat peran"
    dismissable: !model.creating
    onOpened: nameField.focusField()

    Connections {
        target: root.model
        function onCreated() {
            nameField.text = ""
            root.close()
        }
    }

    LmTextField {
        id: nameField
        Layout.fillWidth: true
        label: "Nama peran"
        placeholder: "Contoh: Kepala mekanik"
        enabled: !root.model.creating
        onAccepted: if (root.model.nameReady(nameField.text) && !root.model.creating) root.model.create(nameField.text)
    }

    buttons: [
        LmButton {
            kind: "outline"
            text: "Batal"
            enabled: !root.model.creating
            onClicked: root.close()
        },
        LmButton {
            text: "Buat peran"
            busy: root.model.creating
            enabled: root.model.nameReady(nameField.text) || root.model.creating
            onClicked: root.model.create(nameField.text)
        }
    ]
}
