import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// Photo, name, role and branch, the status, and the actions the viewer may
// take (none in the read-only pane, which says how to change someone).
LmCard {
    id: root

    required property EmployeeModel model
    property bool busy: false
    property string running: ""

    signal editRequested()
    signal disableRequested()
    signal enableRequested()

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space4

        EmployeePhoto {
            name: root.model.name
            employeeId: root.model.employeeId
            version: root.model.avatarVersion
            size: 56
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space1
            Text {
                Layout.fillWidth: true
                text: root.model.name
                font: Theme.headingFont
                color: Theme.text
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.model.headerLine
                font: Theme.smallFont
                color: Theme.textMuted
                elide: Text.ElideRight
            }
        }
        LmStatusPill {
            text: root.model.statusLabel
            tone: root.model.statusTone
        }
    }

    Flow {
        Layout.fillWidth: true
        spacing: Theme.space2
        visible: root.model.readOnly || root.model.canEdit || root.model.canDisable || root.model.canEnable

        Text {
            visible: root.model.readOnly
            text: "Pilih karyawan untuk mengubah"
            font: Theme.smallFont
            color: Theme.textMuted
        }
        LmButton {
            visible: root.model.canEdit
            text: "Ubah"
            kind: "outline"
            iconName: "pencil"
            enabled: !root.busy
            onClicked: root.editRequested()
        }
        LmButton {
            visible: root.model.canDisable
            text: "Nonaktifkan"
            kind: "outline"
            enabled: !root.busy
            onClicked: root.disableRequested()
        }
        LmButton {
            visible: root.model.canEnable
            text: "Aktifkan kembali"
            kind: "outline"
            busy: root.running === "enable"
            enabled: !root.busy || root.running === "enable"
            onClicked: root.enableRequested()
        }
    }
}
