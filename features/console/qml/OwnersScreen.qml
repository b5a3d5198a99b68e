pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// "/platform/owners": who may open this console, adding a registered account
// by its e-mail and taking the access of another operator away.
ShellScreen {
    id: root

    readonly property bool wide: width >= 900
    property var asking: ({})

    objectName: "consoleOwnersScreen"
    model: owners

    OwnersModel {
        id: owners
        onAdded: emailField.text = ""
        onRemoved: removeDialog.close()
    }

    ConsolePageHeader {
        Layout.fillWidth: true
        eyebrow: "Akses konsol"
        title: "Pengelola layanan"
        subtitle: "Akun yang bisa membuka konsol ini. Bukan peran di dalam usaha."
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.wide ? 2 : 1
        columnSpacing: Theme.space4
        rowSpacing: Theme.space4

        LmCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            Layout.rowSpan: root.wide ? 2 : 1
            Layout.alignment: Qt.AlignTop
            title: "Daftar pengelola"
            subtitle: "Akun yang bisa membuka konsol ini."
            actions: LmStatusPill {
                visible: owners.hasData
                text: owners.countText
                tone: "neutral"
                dot: false
            }

            LmSkeletonRows {
                Layout.fillWidth: true
                visible: owners.loading
                count: 3
            }
            Repeater {
                model: owners.rows
                RowLayout {
                    id: ownerRow
                    required property var modelData
                    readonly property bool removing: owners.removing === modelData.userId
                    Layout.fillWidth: true
                    spacing: Theme.space3
                    opacity: removing ? 0.55 : 1
                    LmAvatar {
                        name: ownerRow.modelData.name
                        size: 40
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.space2
                            Text {
                                Layout.fillWidth: !selfPill.visible
                                text: ownerRow.modelData.name
                                font: Theme.bodyStrongFont
                                color: Theme.text
                                elide: Text.ElideRight
                            }
                            LmStatusPill {
                                id: selfPill
                                visible: ownerRow.modelData.self
                                text: "Kamu"
                                tone: "primary"
                                dot: false
                            }
                            Item { Layout.fillWidth: selfPill.visible }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: ownerRow.modelData.detail
                            font: Theme.smallFont
                            color: Theme.textMuted
                            elide: Text.ElideRight
                        }
                        Text {
                            visible: ownerRow.modelData.since.length > 0
                            text: ownerRow.modelData.since
                            font: Theme.captionFont
                            color: Theme.textSubtle
                        }
                    }
                    LmSpinner {
                        visible: ownerRow.removing
                    }
                    LmIconButton {
                        id: removeButton
                        visible: !ownerRow.modelData.self && !ownerRow.removing
                        label: ownerRow.modelData.removeName
                        iconName: "trash"
                        tone: "danger"
                        enabled: !owners.busy
                        ConsoleTip { shown: removeButton.hovered; text: "Hapus" }
                        onClicked: {
                            root.asking = ownerRow.modelData
                            removeDialog.open()
                        }
                    }
                }
            }
            Text {
                visible: owners.alone
                text: "Belum ada pengelola lain."
                font: Theme.smallFont
                color: Theme.textMuted
            }
        }

        LmCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            Layout.alignment: Qt.AlignTop
            title: "Tambah pengelola"
            subtitle: "Email harus sudah terdaftar. Tidak membuat akun baru."
            LmTextField {
                id: emailField
                Layout.fillWidth: true
                label: "Email akun"
                placeholder: "nama@contoh.com"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                onAccepted: owners.add(emailField.text)
            }
            LmButton {
                text: "Tambah"
                iconName: "person-plus"
                busy: owners.adding
                enabled: !owners.busy && emailField.text.trim().length > 0
                onClicked: owners.add(emailField.text)
            }
        }

        LmCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            Layout.alignment: Qt.AlignTop
            title: "Yang perlu diketahui"
            Repeater {
                model: ["Email harus sudah terdaftar dan belum punya usaha.",
                        "Pengelola layanan tidak bisa sekaligus jadi anggota usaha.",
                        "Kamu tidak bisa menghapus diri sendiri.",
                        "Pengelola terakhir tidak bisa dihapus."]
                RowLayout {
                    id: note
                    required property string modelData
                    Layout.fillWidth: true
                    spacing: Theme.space2
                    LmIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "info-circle-fill"
                        size: 14
                        color: Theme.textSubtle
                    }
                    Text {
                        Layout.fillWidth: true
                        text: note.modelData
                        font: Theme.smallFont
                        color: Theme.textMuted
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }

    LmConfirmDialog {
        id: removeDialog
        title: "Hapus pengelola layanan ini?"
        text: root.asking.removeText || ""
        confirmText: "Hapus akses"
        danger: true
        busy: owners.busy
        onConfirmed: owners.remove(root.asking.userId)
    }
}
