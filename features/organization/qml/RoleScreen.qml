import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// "/roles/{id}": the role editor; on wide layouts the roles stay listed on
// the left to switch between them.
ShellScreen {
    id: root

    readonly property bool wide: layout !== "phone" && width >= 900

    objectName: "roleScreen"
    model: roles
    loadingRows: 5
    subtitle: roles.roleFound ? (wide ? roles.kindText + " · " + roles.memberText : roles.memberText) : ""

    RolesModel {
        id: roles
        roleId: Router.params.roleId || "" // qmllint disable type
    }

    LmStateView {
        Layout.fillWidth: true
        visible: roles.hasData && !roles.roleFound
        kind: "empty"
        iconName: "shield"
        title: "Peran tidak ditemukan."
    }

    RowLayout {
        Layout.fillWidth: true
        visible: roles.roleFound
        spacing: Theme.space6
        RoleRows {
            Layout.preferredWidth: 280
            Layout.alignment: Qt.AlignTop
            visible: root.wide
            model: roles
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: Theme.space4
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space3
                Text {
                    Layout.fillWidth: true
                    text: roles.storedName
                    font: Theme.headingFont
                    color: Theme.text
                    elide: Text.ElideRight
                }
                LmStatusPill {
                    visible: !root.wide
                    text: roles.kindText
                    tone: roles.kindTone
                    dot: false
                }
            }
            RoleEditor {
                Layout.fillWidth: true
                model: roles
                wide: root.wide
                onResetAsked: resetDialog.open()
                onDeleteAsked: deleteDialog.open()
            }
        }
    }

    LmConfirmDialog {
        id: resetDialog
        title: "Reset ke bawaan?"
        text: "Izin dan menu kembali ke templat. Nama peran tidak berubah."
        cancelText: "Tutup"
        confirmText: "Reset ke bawaan"
        busy: roles.busy
        closeOnConfirm: true
        onConfirmed: roles.reset()
    }
    LmConfirmDialog {
        id: deleteDialog
        title: "Hapus peran ini?"
        text: "Peran kustom tanpa anggota. Tidak bisa dibatalkan."
        cancelText: "Tutup"
        confirmText: "Hapus peran"
        danger: true
        busy: roles.busy
        closeOnConfirm: true
        onConfirmed: roles.remove()
    }
}
