pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// The open role: its name, the modules its members see and its permissions
// by group, then the actions. Without role.manage every control is disabled.
ColumnLayout {
    id: root

    required property RolesModel model
    property bool wide: true
    readonly property bool locked: !model.canManage || model.busy

    signal resetAsked()
    signal deleteAsked()

    spacing: Theme.space4

    LmCard {
        Layout.fillWidth: true
        visible: root.model.nameEditable
        LmTextField {
            Layout.fillWidth: true
            label: "Nama peran"
            text: root.model.name
            enabled: !root.locked
            onTextChanged: root.model.name = text
        }
    }

    LmCard {
        Layout.fillWidth: true
        title: "Menu yang tampil"
        Flow {
            Layout.fillWidth: true
            spacing: Theme.space2
            Repeater {
                model: root.model.moduleOptions
                delegate: ToggleChip {
                    required property var modelData
                    text: modelData.label
                    checked: root.model.visible.indexOf(modelData.key) >= 0
                    enabled: !root.locked
                    onToggled: root.model.toggleModule(modelData.key, checked)
                }
            }
        }
    }

    LmCard {
        Layout.fillWidth: true
        title: "Izin"
        Repeater {
            model: root.model.permissionGroups
            delegate: ColumnLayout {
                id: group
                required property var modelData
                Layout.fillWidth: true
                spacing: Theme.space2
                Text {
                    Layout.topMargin: Theme.space2
                    text: group.modelData.label
                    font: Theme.labelFont
                    color: Theme.textMuted
                }
                Flow {
                    Layout.fillWidth: true
                    visible: root.wide
                    spacing: Theme.space2
                    Repeater {
                        model: group.modelData.permissions
                        delegate: ToggleChip {
                            required property var modelData
                            text: modelData.label
                            checked: root.model.permissions.indexOf(modelData.key) >= 0
                            enabled: !root.locked
                            onToggled: root.model.togglePermission(modelData.key, checked)
                        }
                    }
                }
                Repeater {
                    model: root.wide ? [] : group.modelData.permissions
                    delegate: LmCheckBox {
                        required property var modelData
                        Layout.fillWidth: true
                        text: modelData.label
                        checked: root.model.permissions.indexOf(modelData.key) >= 0
                        enabled: !root.locked
                        onToggled: root.model.togglePermission(modelData.key, checked)
                    }
                }
            }
        }
    }

    Flow {
        Layout.fillWidth: true
        visible: root.model.canManage
        spacing: Theme.space2
        layoutDirection: Qt.RightToLeft
        LmButton {
            text: "Simpan"
            busy: root.model.saving
            enabled: root.model.savable && !root.model.busy
            onClicked: root.model.save()
        }
        LmButton {
            text: "Reset ke bawaan"
            kind: "outline"
            enabled: !root.model.busy
            onClicked: root.resetAsked()
        }
        LmButton {
            visible: root.model.showsDelete
            text: "Hapus peran"
            kind: "dangerOutline"
            enabled: root.model.deletable && !root.model.busy
            onClicked: root.deleteAsked()
        }
    }
}
