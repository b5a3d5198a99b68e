pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// "/platform/announcements": writing to the inboxes of organization members,
// and what became of earlier announcements.
ShellScreen {
    id: root

    readonly property bool wide: width >= 1000
    readonly property var figures: announcements.figures
    property var asking: ({})

    objectName: "consoleAnnouncementsScreen"
    model: announcements

    AnnouncementsModel {
        id: announcements
        onConfirmRequested: sendDialog.open()
        onSent: sendDialog.close()
        onWithdrawn: withdrawDialog.close()
        onReused: composer.focusTitle()
    }

    ConsolePageHeader {
        Layout.fillWidth: true
        eyebrow: "Komunikasi"
        title: "Pengumuman"
        subtitle: "Kirim kabar ke Notifikasi anggota usaha di aplikasi. Tidak lewat email."
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.wide ? 3 : 1
        columnSpacing: Theme.space4
        rowSpacing: Theme.space3
        LmTile {
            Layout.fillWidth: true
            label: "Terkirim"
            value: String(root.figures.sent)
            iconName: "megaphone"
            loading: announcements.loading
        }
        LmTile {
            Layout.fillWidth: true
            label: "Total penerima"
            value: ConsoleFormat.figure(root.figures.recipients)
            iconName: "people"
            loading: announcements.loading
        }
        LmTile {
            Layout.fillWidth: true
            label: "Rata-rata dibaca"
            value: root.figures.readText
            iconName: "check-circle-fill"
            iconTone: "success"
            loading: announcements.loading
            LmProgressBar {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Theme.space5
                anchors.bottomMargin: Theme.space3
                implicitHeight: 4
                visible: root.figures.readText !== "—"
                value: root.figures.readRatio
                tone: "success"
                label: "Rata-rata dibaca"
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.wide ? 2 : 1
        columnSpacing: Theme.space4
        rowSpacing: Theme.space4

        AnnouncementComposer {
            id: composer
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            model: announcements
        }

        LmCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            title: "Riwayat"
            subtitle: "50 pengumuman terakhir."
            spacing: Theme.space3

            LmSkeletonRows {
                Layout.fillWidth: true
                visible: announcements.loading
                count: 3
                showAvatar: false
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: announcements.hasData && announcements.history.length === 0
                spacing: 2
                Text {
                    text: "Belum ada pengumuman."
                    font: Theme.bodyStrongFont
                    color: Theme.text
                }
                Text {
                    text: "Pengumuman yang kamu kirim tampil di sini."
                    font: Theme.smallFont
                    color: Theme.textMuted
                }
            }
            Repeater {
                model: announcements.history
                AnnouncementHistoryItem {
                    required property var modelData
                    Layout.fillWidth: true
                    entry: modelData
                    busy: announcements.busy
                    withdrawing: announcements.withdrawing === modelData.id
                    onReuse: announcements.reuse(modelData.id)
                    onWithdraw: {
                        root.asking = modelData
                        withdrawDialog.open()
                    }
                }
            }
        }
    }

    LmConfirmDialog {
        id: sendDialog
        title: "Kirim pengumuman ini?"
        text: announcements.confirmText
        confirmText: "Kirim sekarang"
        busy: announcements.sending
        onConfirmed: announcements.send()
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: box.implicitHeight + 2 * Theme.space3
            radius: Theme.radiusMd
            color: Theme.surfaceMuted
            ColumnLayout {
                id: box
                anchors.fill: parent
                anchors.margins: Theme.space3
                spacing: Theme.space1
                Text {
                    Layout.fillWidth: true
                    text: announcements.title.trim()
                    font: Theme.bodyStrongFont
                    color: Theme.text
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: announcements.confirmBody
                    font: Theme.smallFont
                    color: Theme.textMuted
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    LmConfirmDialog {
        id: withdrawDialog
        title: "Tarik pengumuman ini?"
        text: (root.asking.title || "") + ". Pengumuman hilang dari Notifikasi semua penerima, termasuk yang sudah membacanya. Tidak bisa dibatalkan."
        confirmText: "Tarik"
        danger: true
        busy: announcements.busy
        onConfirmed: announcements.withdraw(root.asking.id)
    }
}
