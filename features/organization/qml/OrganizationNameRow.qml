import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// "Nama usaha": editable with an inline "Simpan" for those who manage the
// organization, otherwise shown as it is.
LmCard {
    id: root

    required property BranchesModel model

    padding: Theme.space4

    RowLayout {
        Layout.fillWidth: true
        visible: root.model.canRename
        spacing: Theme.space2
        LmTextField {
            id: nameField
            Layout.fillWidth: true
            label: "Nama usaha"
            placeholder: "Contoh: Bengkel Maju"
            text: root.model.organizationName
            enabled: !root.model.renaming
            onAccepted: if (save.enabled) save.clicked()
        }
        LmButton {
            id: save
            Layout.alignment: Qt.AlignBottom
            text: "Simpan"
            kind: "outline"
            busy: root.model.renaming
            enabled: root.model.organizationNameReady(nameField.text) || root.model.renaming
            onClicked: root.model.rename(nameField.text)
        }
    }
    LabelledRows {
        Layout.fillWidth: true
        visible: !root.model.canRename
        rows: [{ label: "Nama usaha", value: root.model.organizationName }]
    }
}
