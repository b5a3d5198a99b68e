pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Console

// "Tulis pengumuman": title and text with their counters, who receives it,
// which organizations, the recipient count and a preview as it will show in
// the inbox. Cmd/Ctrl + Enter anywhere in it tries to send.
LmCard {
    id: root

    required property AnnouncementsModel model

    readonly property var line: root.model.recipientLine

    function focusTitle() { titleField.focusField() }

    title: "Tulis pengumuman"
    subtitle: "Singkat dan jelas. Penerima melihatnya di Notifikasi."

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: titleField.field.activeFocus || bodyField.field.activeFocus || root.activeFocus
        onActivated: root.model.trySend()
    }

    component Counter: Text {
        id: counter
        required property var figure
        text: counter.figure.text
        font: Theme.captionFont
        color: counter.figure.tone === "danger" ? Theme.dangerText
               : counter.figure.tone === "warning" ? Theme.warningText : Theme.textSubtle
        Accessible.name: counter.figure.spoken
        Accessible.role: counter.figure.spoken.length > 0 ? Accessible.Alert : Accessible.StaticText
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space1
        LmTextField {
            id: titleField
            Layout.fillWidth: true
            label: "Judul"
            placeholder: "Mis. Pemeliharaan malam ini"
            maximumLength: root.model.titleMax
            text: root.model.title
            errorText: root.model.titleError
            onTextEdited: root.model.title = text
            onEditingFinished: root.model.titleVisited = true
        }
        Counter {
            Layout.alignment: Qt.AlignRight
            figure: root.model.titleCounter
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space1
        LmTextArea {
            id: bodyField
            Layout.fillWidth: true
            label: "Isi"
            placeholder: "Tulis pesan untuk anggota usaha…"
            minLines: 4
            text: root.model.body
            errorText: root.model.bodyError
            onTextChanged: if (text !== root.model.body) {
                if (text.length > root.model.bodyMax)
                    text = text.substring(0, root.model.bodyMax)
                root.model.body = text
            }
            onEditingFinished: root.model.bodyVisited = true
        }
        Counter {
            Layout.alignment: Qt.AlignRight
            figure: root.model.bodyCounter
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space1
        LmSegmented {
            label: "Penerima"
            options: [{ value: "all", label: "Semua anggota" }, { value: "owners", label: "Hanya Owner" }]
            value: root.model.audience
            onActivated: value => root.model.audience = value
        }
        Text {
            Layout.fillWidth: true
            text: root.model.audienceHint
            font: Theme.captionFont
            color: Theme.textMuted
            wrapMode: Text.Wrap
        }
    }

    LmRadioGroup {
        Layout.fillWidth: true
        label: "Usaha"
        options: [{ value: "all", label: "Semua usaha aktif", description: "Usaha yang aktif saat pengumuman dikirim." },
                  { value: "pick", label: "Pilih usaha", description: "Pilih sampai 50 usaha." }]
        value: root.model.mode
        onActivated: value => root.model.mode = value
    }

    AnnouncementPicker {
        Layout.fillWidth: true
        visible: root.model.mode === "pick"
        model: root.model
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        LmSpinner {
            visible: root.line.text === "Menghitung penerima…"
            implicitWidth: 14
            implicitHeight: 14
        }
        LmIcon {
            visible: root.line.tone === "success"
            name: "people"
            size: 14
            color: Theme.successText
        }
        Text {
            Layout.fillWidth: true
            text: root.line.text
            font: Theme.smallFont
            color: Theme.toneText(root.line.tone || "neutral")
            wrapMode: Text.Wrap
        }
        LmButton {
            visible: root.line.text === "Gagal menghitung penerima."
            text: "Coba lagi"
            kind: "ghost"
            size: "sm"
            onClicked: root.model.retryCount()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        Text {
            text: "Pratinjau di aplikasi"
            font: Theme.labelFont
            color: Theme.text
        }
        Text {
            text: "Begini tampilannya di Notifikasi."
            font: Theme.captionFont
            color: Theme.textMuted
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: previewRow.implicitHeight + 2 * Theme.space3
            radius: Theme.radiusLg
            color: Theme.surfaceMuted
            border.width: 1
            border.color: Theme.border
            RowLayout {
                id: previewRow
                anchors.fill: parent
                anchors.margins: Theme.space3
                spacing: Theme.space3
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: 32
                    implicitHeight: 32
                    radius: 16
                    color: Theme.primarySoft
                    LmIcon {
                        anchors.centerIn: parent
                        name: "megaphone"
                        size: 16
                        color: Theme.primary
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: root.model.title.trim().length > 0 ? root.model.title.trim() : "Judul pengumuman"
                            font: Theme.bodyStrongFont
                            color: root.model.title.trim().length > 0 ? Theme.text : Theme.textSubtle
                            elide: Text.ElideRight
                        }
                        Text {
                            text: "Baru saja"
                            font: Theme.captionFont
                            color: Theme.textSubtle
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.model.body.trim().length > 0 ? root.model.body.trim() : "Isi pengumuman tampil di sini."
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontSmall
                        font.italic: root.model.body.trim().length === 0
                        color: root.model.body.trim().length > 0 ? Theme.textMuted : Theme.textSubtle
                        wrapMode: Text.Wrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        Text {
            text: (Qt.platform.os === "osx" ? "⌘" : "Ctrl") + " + Enter kirim"
            font: Theme.captionFont
            color: Theme.textSubtle
        }
        Item { Layout.fillWidth: true }
        LmButton {
            visible: root.model.dirty
            text: "Kosongkan"
            kind: "ghost"
            enabled: !root.model.busy
            onClicked: root.model.reset()
        }
        LmButton {
            text: "Kirim pengumuman"
            iconName: "send"
            enabled: !root.model.busy
            onClicked: root.model.trySend()
        }
    }
}
