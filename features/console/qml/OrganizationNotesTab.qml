pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Console

// "Catatan": the operators' own notes on the organization, which its owner
// and staff never see.
ColumnLayout {
    id: root

    property string orgId: ""
    property string deleting: ""

    spacing: Theme.space4

    OrganizationNotesModel {
        id: notes
        orgId: root.orgId
        onSaved: {
            composer.text = ""
            pin.checked = false
        }
        onRemoved: deleteDialog.close()
    }

    LmCard {
        Layout.fillWidth: true
        title: "Catatan internal"
        subtitle: "Hanya terlihat oleh pengelola layanan. Owner dan staf usaha tidak bisa melihatnya."
        LmTextArea {
            id: composer
            Layout.fillWidth: true
            placeholder: "Contoh: sudah ditelepon, minta tambah batas karyawan bulan depan."
            minLines: 5
            onTextChanged: if (text.length > 2000) text = text.slice(0, 2000)
            Keys.onPressed: event => {
                const save = (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                             && (event.modifiers & (Qt.ControlModifier | Qt.MetaModifier))
                if (save) {
                    notes.save(composer.text, pin.checked)
                    event.accepted = true
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            LmSwitch {
                id: pin
                text: "Sematkan"
            }
            Item { Layout.fillWidth: true }
            Text {
                text: composer.text.length + "/" + 2000
                font: Theme.captionFont
                color: composer.text.length > 1800 ? Theme.warningText : Theme.textSubtle
            }
            LmButton {
                text: "Simpan catatan"
                busy: notes.running === "save"
                enabled: notes.canSave(composer.text) && !notes.busy || busy
                onClicked: notes.save(composer.text, pin.checked)
            }
        }
    }

    LmCard {
        Layout.fillWidth: true
        title: "Semua catatan"
        subtitle: notes.hasData ? notes.count + " catatan" : ""

        LmSkeletonRows {
            Layout.fillWidth: true
            visible: notes.loading
            count: 3
        }
        TabState {
            Layout.fillWidth: true
            visible: notes.failed
            failure: true
            text: notes.errorText
            onRetry: notes.retry()
        }
        TabState {
            Layout.fillWidth: true
            visible: notes.hasData && notes.count === 0
            text: "Belum ada catatan."
            hint: "Tulis hal yang perlu diingat pengelola lain tentang usaha ini."
        }
        Repeater {
            model: notes.notes
            ColumnLayout {
                id: note
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: Theme.space2
                LmDivider { Layout.fillWidth: true; visible: note.index > 0 }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space2
                    LmAvatar { name: note.modelData.author; size: 28 }
                    Text {
                        text: note.modelData.author
                        font: Theme.labelFont
                        color: Theme.text
                    }
                    Text {
                        text: note.modelData.time
                        font: Theme.captionFont
                        color: Theme.textSubtle
                        HoverHandler { id: whenHover }
                        ConsoleTip { shown: whenHover.hovered; text: note.modelData.fullTime }
                    }
                    LmStatusPill {
                        visible: note.modelData.pinned
                        text: "Disematkan"
                        tone: "warning"
                        dot: false
                    }
                    Item { Layout.fillWidth: true }
                    LmIconButton {
                        label: note.modelData.pinned ? "Lepas sematan" : "Sematkan catatan"
                        iconName: note.modelData.pinned ? "pin-angle-fill" : "pin-angle"
                        enabled: !notes.busy
                        onClicked: notes.setPinned(note.modelData.id, !note.modelData.pinned)
                    }
                    LmIconButton {
                        label: "Hapus catatan"
                        iconName: "trash"
                        tone: "danger"
                        enabled: !notes.busy
                        onClicked: {
                            root.deleting = note.modelData.id
                            deleteDialog.open()
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: note.modelData.body
                    textFormat: Text.PlainText
                    font: Theme.bodyFont
                    color: Theme.text
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    LmConfirmDialog {
        id: deleteDialog
        title: "Hapus catatan ini?"
        text: "Catatan hilang untuk semua pengelola layanan. Tidak bisa dibatalkan."
        cancelText: "Tutup"
        confirmText: "Hapus catatan"
        danger: true
        busy: notes.running === "delete"
        onConfirmed: notes.remove(root.deleting)
    }
}
