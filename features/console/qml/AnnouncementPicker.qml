pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Console

// Picking organizations for an announcement: the count against the limit,
// the picked ones as chips, a search, and the active organizations by name.
Rectangle {
    id: root

    required property AnnouncementsModel model

    implicitHeight: column.implicitHeight + 2 * Theme.space4
    radius: Theme.radiusLg
    color: Theme.surfaceMuted
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.space4
        spacing: Theme.space3

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: root.model.pickedText
                font: Theme.smallFont
                color: root.model.pickedFull ? Theme.warningText : Theme.textMuted
                wrapMode: Text.Wrap
            }
            LmButton {
                visible: root.model.picked.length > 0
                text: "Hapus pilihan"
                kind: "ghost"
                size: "sm"
                onClicked: root.model.clearPicks()
            }
        }

        Flow {
            Layout.fillWidth: true
            visible: root.model.picked.length > 0
            spacing: Theme.space2
            Repeater {
                model: root.model.picked
                Rectangle {
                    id: chip
                    required property var modelData
                    implicitWidth: chipRow.implicitWidth + Theme.space3 + Theme.space1
                    implicitHeight: 28
                    radius: 14
                    color: Theme.primarySoft
                    RowLayout {
                        id: chipRow
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.space3
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.space1
                        Text {
                            text: chip.modelData.name
                            font: Theme.smallFont
                            color: Theme.primaryText
                        }
                        LmIconButton {
                            label: chip.modelData.removeName
                            iconName: "x-lg"
                            size: 22
                            iconSize: 10
                            round: true
                            onClicked: root.model.togglePick(chip.modelData.id)
                        }
                    }
                }
            }
        }

        LmTextField {
            Layout.fillWidth: true
            objectName: "Cari usaha"
            placeholder: "Cari nama usaha…"
            iconName: "search"
            text: root.model.pickSearch
            onTextEdited: root.model.pickSearch = text
            Accessible.name: "Cari usaha"
        }

        LmSkeletonRows {
            Layout.fillWidth: true
            visible: root.model.organizationsLoading
            count: 3
            showAvatar: false
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.model.organizationsFailed
            Text {
                Layout.fillWidth: true
                text: "Gagal memuat daftar usaha."
                font: Theme.smallFont
                color: Theme.dangerText
            }
            LmButton {
                text: "Coba lagi"
                kind: "ghost"
                size: "sm"
                onClicked: root.model.retryOrganizations()
            }
        }
        Text {
            visible: !root.model.organizationsLoading && !root.model.organizationsFailed
                     && root.model.pickable.length === 0
            text: "Tidak ada usaha aktif yang cocok."
            font: Theme.smallFont
            color: Theme.textMuted
        }

        ListView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 240)
            visible: root.model.pickable.length > 0
            clip: true
            model: root.model.pickable
            spacing: Theme.space1
            delegate: RowLayout {
                id: option
                required property var modelData
                width: ListView.view.width
                spacing: Theme.space2
                LmCheckBox {
                    Layout.fillWidth: true
                    text: option.modelData.name
                    checked: option.modelData.picked
                    enabled: option.modelData.enabled
                    onClicked: root.model.togglePick(option.modelData.id)
                }
                Text {
                    text: option.modelData.members
                    font: Theme.captionFont
                    color: Theme.textMuted
                }
            }
        }
    }
}
