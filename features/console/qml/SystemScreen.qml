pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// "/platform/system": reachability, latencies, server time, sessions, the
// main tables and the latest migrations; asked again every 15 seconds.
ShellScreen {
    id: root

    readonly property int tileColumns: width >= 960 ? 4 : width >= 560 ? 2 : 1

    objectName: "consoleSystemScreen"
    model: system
    loadingRows: 6

    SystemModel {
        id: system
    }

    ConsolePageHeader {
        Layout.fillWidth: true
        eyebrow: "Sistem"
        title: "Status sistem"
        subtitle: "Kesehatan API dan database. Diperbarui otomatis tiap 15 detik."

        RefreshPill {
            stamp: system.refreshText
            busy: system.refreshing
            onClicked: system.refresh()
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: banner.implicitHeight + 2 * Theme.space5
        radius: Theme.radiusLg
        color: Theme.toneSoft(system.healthTone)
        border.width: 1
        border.color: Theme.toneColor(system.healthTone)
        Accessible.role: Accessible.StatusBar
        Accessible.name: system.healthLabel

        GridLayout {
            id: banner
            anchors.fill: parent
            anchors.margins: Theme.space5
            columns: root.width >= 640 ? 3 : 1
            columnSpacing: Theme.space6
            rowSpacing: Theme.space3

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space3
                Rectangle {
                    implicitWidth: 12
                    implicitHeight: 12
                    radius: 6
                    color: Theme.toneColor(system.healthTone)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text {
                        objectName: "healthLabel"
                        Layout.fillWidth: true
                        text: system.healthLabel
                        font: Theme.titleFont
                        color: Theme.toneText(system.healthTone)
                        elide: Text.ElideRight
                    }
                    Text {
                        Layout.fillWidth: true
                        text: system.serviceName
                        font.family: "monospace"
                        font.pixelSize: Theme.fontSmall
                        color: Theme.textMuted
                        elide: Text.ElideRight
                    }
                }
            }
            ColumnLayout {
                spacing: 0
                Text {
                    text: "Versi API"
                    font: Theme.captionFont
                    color: Theme.textMuted
                }
                Text {
                    text: system.version
                    font.family: "monospace"
                    font.pixelSize: Theme.fontBody
                    color: Theme.text
                }
            }
            ColumnLayout {
                spacing: 2
                Text {
                    text: "Lingkungan"
                    font: Theme.captionFont
                    color: Theme.textMuted
                }
                LmStatusPill {
                    text: system.environmentLabel
                    tone: system.environmentTone
                }
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.tileColumns
        columnSpacing: Theme.space4
        rowSpacing: Theme.space4

        SystemTile {
            Layout.fillWidth: true
            label: "Latensi database"
            value: system.databaseText
            tone: system.databaseTone
            caption: "Satu kueri ringan di D1."
        }
        SystemTile {
            Layout.fillWidth: true
            label: "Waktu tempuh"
            value: system.roundTripText
            tone: system.roundTripTone
            caption: "Dari perangkat ini ke API dan kembali."
            Sparkline {
                Layout.fillWidth: true
                Layout.preferredHeight: 24
                visible: system.roundTrips.length >= 2
                values: system.roundTrips
                lineColor: Theme.toneColor(system.roundTripTone)
            }
        }
        SystemTile {
            Layout.fillWidth: true
            label: "Waktu server"
            value: system.serverTime
            caption: system.workingDate
        }
        SystemTile {
            Layout.fillWidth: true
            label: "Sesi aktif"
            value: system.activeSessions
            caption: "Login yang belum kedaluwarsa."
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.width >= 960 ? 2 : 1
        columnSpacing: Theme.space4
        rowSpacing: Theme.space4

        LmCard {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            title: "Isi database"
            subtitle: system.tablesSubtitle

            Repeater {
                model: system.tables
                ColumnLayout {
                    id: table
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 4
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space2
                        Text {
                            text: table.modelData.label
                            font: Theme.labelFont
                            color: Theme.text
                        }
                        Text {
                            Layout.fillWidth: true
                            text: table.modelData.name
                            font.family: "monospace"
                            font.pixelSize: Theme.fontCaption
                            color: Theme.textSubtle
                            elide: Text.ElideRight
                        }
                        Text {
                            text: table.modelData.rowsText
                            font: Theme.labelFont
                            color: Theme.text
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 6
                        radius: 3
                        color: Theme.surfaceMuted
                        Rectangle {
                            width: parent.width * table.modelData.percent / 100
                            height: parent.height
                            radius: 3
                            color: Theme.primary
                        }
                    }
                }
            }
        }

        LmCard {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            title: "Migrasi database"
            subtitle: system.migrationsSubtitle
            actions: LmBadge {
                text: system.migrationCount
                tone: "neutral"
            }

            Text {
                Layout.fillWidth: true
                visible: system.migrations.length === 0
                text: "Riwayat migrasi tidak tersedia di database ini."
                font: Theme.bodyFont
                color: Theme.textMuted
                wrapMode: Text.Wrap
            }
            Repeater {
                model: system.migrations
                Rectangle {
                    id: migration
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    implicitHeight: migrationRow.implicitHeight + 2 * Theme.space2
                    radius: Theme.radiusMd
                    color: index === 0 ? Theme.primarySoft : "transparent"
                    RowLayout {
                        id: migrationRow
                        anchors.fill: parent
                        anchors.leftMargin: Theme.space2
                        anchors.rightMargin: Theme.space2
                        spacing: Theme.space3
                        Text {
                            visible: migration.modelData.number.length > 0
                            text: migration.modelData.number
                            font.family: "monospace"
                            font.pixelSize: Theme.fontSmall
                            color: Theme.textMuted
                        }
                        Text {
                            Layout.fillWidth: true
                            text: migration.modelData.title
                            font: Theme.labelFont
                            color: Theme.text
                            elide: Text.ElideRight
                        }
                        Text {
                            text: migration.modelData.time
                            font: Theme.captionFont
                            color: Theme.textSubtle
                            HoverHandler { id: timeHover }
                            ConsoleTip {
                                shown: timeHover.hovered
                                text: migration.modelData.tooltip
                            }
                        }
                    }
                }
            }
        }
    }
}
