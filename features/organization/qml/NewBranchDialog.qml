import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// "Tambah cabang": a name and a zone; the count against the limit is shown
// and the service decides whether one more fits. It cannot close while it
// saves; a success clears it.
LmDialog {
    id: root

    required property BranchesModel model

    title: "Tambah cabang"
    dismissable: !model.creating
    onOpened: nameField.focusField()

    Connections {
        target: root.model
        function onCreated() {
            nameField.text = ""
            zoneField.value = Dates.defaultZone
            root.close()
        }
    }

    LmTextField {
        id: nameField
        Layout.fillWidth: true
        label: "Nama cabang"
        placeholder: "Contoh: Cabang Abepura"
        enabled: !root.model.creating
        onAccepted: if (add.enabled) add.clicked()
    }
    LmZoneSelect {
        id: zoneField
        Layout.fillWidth: true
        label: "Zona waktu"
        enabled: !root.model.creating
        onActivated: value => zoneField.value = value
    }
    Text {
        text: root.model.activeLine
        font: Theme.smallFont
        color: Theme.textMuted
    }

    buttons: [
        LmButton {
            kind: "outline"
            text: "Batal"
            enabled: !root.model.creating
            onClicked: root.close()
        },
        LmButton {
            id: add
            text: "Tambah cabang"
            busy: root.model.creating
            enabled: root.model.nameReady(nameField.text) || root.model.creating
            onClicked: root.model.create(nameField.text, zoneField.value)
        }
    ]
}
