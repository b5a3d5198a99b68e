pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Console

// "Aktivitas": what the organization's owner and staff changed, by day,
// never the records themselves.
LmCard {
    id: root

    property string orgId: ""

    title: "Log usaha"
    subtitle: "Perubahan oleh Owner dan staf di usaha ini. Tanpa isi data."
    actions: LmButton {
        text: "Muat ulang"
        kind: "outline"
        size: "sm"
        iconName: "arrow-clockwise"
        onClicked: log.reload()
    }

    OrganizationLogModel {
        id: log
        orgId: root.orgId
    }

    LmSkeletonRows {
        Layout.fillWidth: true
        visible: log.pageLoading && log.count === 0
        count: 5
    }
    TabState {
        Layout.fillWidth: true
        visible: log.pageFailed && log.count === 0
        failure: true
        text: log.pageError
        onRetry: log.reload()
    }
    TabState {
        Layout.fillWidth: true
        visible: !log.pageLoading && !log.pageFailed && log.count === 0
        text: "Belum ada aktivitas tercatat."
        hint: "Perubahan seperti tambah karyawan atau koreksi absen muncul di sini."
    }

    Repeater {
        model: log.groups
        ColumnLayout {
            id: day
            required property var modelData
            Layout.fillWidth: true
            spacing: Theme.space2
            Text {
                Layout.topMargin: Theme.space2
                text: day.modelData.heading
                font: Theme.labelFont
                color: Theme.textMuted
            }
            Repeater {
                model: day.modelData.entries
                RowLayout {
                    id: entry
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Theme.space3
                    LmAvatar { name: entry.modelData.actor; size: 28 }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 6
                        Text {
                            text: entry.modelData.actor
                            font: Theme.labelFont
                            color: Theme.text
                        }
                        Text {
                            text: entry.modelData.action
                            font.family: entry.modelData.known ? Theme.fontFamily : "monospace"
                            font.pixelSize: Theme.fontSmall
                            color: Theme.text
                        }
                        LmStatusPill {
                            visible: entry.modelData.entity.length > 0
                            text: entry.modelData.entity
                            dot: false
                        }
                        Text {
                            text: entry.modelData.time
                            font: Theme.captionFont
                            color: Theme.textSubtle
                        }
                    }
                    Text {
                        text: entry.modelData.ago
                        font: Theme.captionFont
                        color: Theme.textSubtle
                    }
                }
            }
        }
    }

    LmButton {
        Layout.alignment: Qt.AlignHCenter
        visible: log.hasMore
        text: "Muat lagi"
        kind: "outline"
        busy: log.pageLoading
        onClicked: log.loadMore()
    }
}
