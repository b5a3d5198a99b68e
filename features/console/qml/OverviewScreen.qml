pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// "/platform": the figures of the chosen range, the daily chart, what needs
// attention, the latest console actions, the composition and the newest
// organizations.
ShellScreen {
    id: root

    readonly property int columns: width >= 1100 ? 3 : width >= 640 ? 2 : 1
    readonly property bool twoUp: width >= 960

    objectName: "consoleOverviewScreen"
    model: overview
    loadingRows: 6

    OverviewModel {
        id: overview
        search: Router.search
    }

    function setRange(range) {
        Router.replace(Router.formatAddress("/platform", range === 30 ? {} : { range: String(range) }))
    }

    ConsolePageHeader {
        Layout.fillWidth: true
        eyebrow: "Ringkasan"
        subtitle: overview.subtitle

        LmSegmented {
            label: "Rentang waktu"
            options: [
                { value: 7, label: "7H" },
                { value: 30, label: "30H" },
                { value: 90, label: "90H" }
            ]
            value: overview.range
            onActivated: value => root.setRange(value)
        }
        RefreshPill {
            stamp: overview.refreshText
            busy: overview.refreshing
            onClicked: overview.refresh()
        }
        LmButton {
            text: "Tulis pengumuman"
            kind: "outline"
            iconName: "megaphone"
            onClicked: Router.navigate("/platform/announcements")
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.columns
        columnSpacing: Theme.space4
        rowSpacing: Theme.space4
        opacity: overview.dimmed ? 0.55 : 1
        Repeater {
            model: overview.figures
            KeyFigureCard {
                required property var modelData
                Layout.fillWidth: true
                figure: modelData
                onClicked: overview.toggleSeries(modelData.key)
            }
        }
    }

    LmCard {
        Layout.fillWidth: true
        title: "Kegiatan harian"
        subtitle: overview.chartSubtitle
        opacity: overview.dimmed ? 0.55 : 1

        Flow {
            Layout.fillWidth: true
            spacing: Theme.space2
            Accessible.role: Accessible.Grouping
            Accessible.name: "Data di grafik"
            Repeater {
                model: overview.series
                T.AbstractButton {
                    id: chip
                    required property var modelData
                    objectName: "series-" + modelData.key
                    text: modelData.label
                    checkable: false
                    hoverEnabled: true
                    Accessible.role: Accessible.CheckBox
                    Accessible.checkable: true
                    Accessible.checked: modelData.selected
                    Accessible.name: modelData.label + " " + modelData.totalText
                    implicitHeight: 30
                    implicitWidth: chipRow.implicitWidth + 2 * Theme.space3
                    onClicked: overview.toggleSeries(modelData.key)
                    background: Rectangle {
                        LmFocusRing { shown: chip.visualFocus; controlRadius: Theme.radiusPill }
                        radius: Theme.radiusPill
                        color: chip.modelData.selected ? Theme.toneSoft(chip.modelData.tone)
                                                       : chip.hovered ? Theme.surfaceHover : Theme.surface
                        border.width: 1
                        border.color: chip.modelData.selected ? Theme.toneColor(chip.modelData.tone) : Theme.border
                    }
                    contentItem: Item { // qmllint disable deferred-property-id
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: Theme.space2
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 8
                                height: 8
                                radius: 4
                                color: Theme.toneColor(chip.modelData.tone)
                            }
                            Text {
                                text: chip.modelData.label
                                font: Theme.labelFont
                                color: Theme.text
                            }
                            Text {
                                text: chip.modelData.totalText
                                font: Theme.captionFont
                                color: Theme.textMuted
                            }
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            implicitHeight: chart.implicitHeight
            LineChart {
                id: chart
                anchors.fill: parent
                series: overview.series
                days: overview.days
            }
            Text {
                anchors.centerIn: parent
                visible: overview.chartEmpty
                text: "Belum ada kegiatan di rentang ini."
                font: Theme.bodyFont
                color: Theme.textMuted
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.twoUp ? 2 : 1
        columnSpacing: Theme.space4
        rowSpacing: Theme.space4

        LmCard {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            title: "Butuh perhatian"
            subtitle: "Hal yang mungkin butuh tindakan."
            actions: LmStatusPill {
                text: overview.openAttentionCount > 0 ? overview.openAttentionCount + " perlu dicek" : "Semua aman"
                tone: overview.openAttentionCount > 0 ? "warning" : "success"
            }

            Repeater {
                model: overview.attention
                T.AbstractButton {
                    id: matter
                    required property var modelData
                    Layout.fillWidth: true
                    objectName: "overview-attention-" + modelData.kind
                    text: modelData.label
                    hoverEnabled: true
                    Accessible.role: Accessible.Link
                    Accessible.name: modelData.label + ", " + modelData.count
                    padding: Theme.space2
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    onClicked: Router.navigate(modelData.target)
                    background: Rectangle {
                        LmFocusRing { shown: matter.visualFocus; controlRadius: Theme.radiusMd }
                        radius: Theme.radiusMd
                        color: matter.hovered ? Theme.surfaceHover : "transparent"
                    }
                    contentItem: RowLayout { // qmllint disable deferred-property-id
                        spacing: Theme.space3
                        opacity: matter.modelData.count > 0 ? 1 : 0.6
                        Rectangle {
                            implicitWidth: 32
                            implicitHeight: 32
                            radius: Theme.radiusMd
                            color: Theme.toneSoft(matter.modelData.tone)
                            LmIcon {
                                anchors.centerIn: parent
                                name: matter.modelData.icon
                                color: Theme.toneText(matter.modelData.tone)
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Text {
                                Layout.fillWidth: true
                                text: matter.modelData.label
                                font: Theme.labelFont
                                color: Theme.text
                                elide: Text.ElideRight
                            }
                            Text {
                                Layout.fillWidth: true
                                text: matter.modelData.text
                                font: Theme.captionFont
                                color: Theme.textMuted
                                elide: Text.ElideRight
                            }
                        }
                        Text {
                            text: matter.modelData.count
                            font: Theme.bodyStrongFont
                            color: matter.modelData.count > 0 ? Theme.toneText(matter.modelData.tone) : Theme.textSubtle
                        }
                        LmIcon {
                            name: "chevron-right"
                            color: Theme.textSubtle
                        }
                    }
                }
            }
        }

        LmCard {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            title: "Aktivitas terbaru"
            subtitle: "Tindakan pengelola layanan di konsol."
            actions: LmButton {
                text: "Lihat semua"
                kind: "quiet"
                size: "sm"
                onClicked: Router.navigate("/platform/activity")
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: overview.recentActivity.length === 0
                spacing: Theme.space1
                Text {
                    text: "Belum ada tindakan."
                    font: Theme.bodyStrongFont
                    color: Theme.text
                }
                Text {
                    Layout.fillWidth: true
                    text: "Ubah paket, tangguhkan usaha, atau kirim pengumuman. Catatannya muncul di sini."
                    font: Theme.smallFont
                    color: Theme.textMuted
                    wrapMode: Text.Wrap
                }
            }
            Repeater {
                model: overview.recentActivity
                ActivityEntry {
                    required property var modelData
                    Layout.fillWidth: true
                    entry: modelData
                    showEmail: false
                    onNavigateTo: address => Router.navigate(address)
                }
            }
        }

        LmCard {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            title: "Komposisi usaha"
            actions: LmSegmented {
                label: "Komposisi menurut"
                options: [{ value: "plans", label: "Paket" }, { value: "segments", label: "Tanda" }]
                value: overview.mixMode
                onActivated: value => overview.mixMode = value
            }

            Text {
                visible: overview.mixTotal === 0
                text: "Belum ada usaha."
                font: Theme.bodyFont
                color: Theme.textMuted
            }
            RowLayout {
                Layout.fillWidth: true
                visible: overview.mixTotal > 0
                spacing: Theme.space6
                RingChart {
                    id: ring
                    items: overview.mix
                    total: overview.mixTotal
                    centreLabel: "usaha"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space2
                    Repeater {
                        model: overview.mix
                        RowLayout {
                            id: share
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            spacing: Theme.space2
                            Rectangle {
                                implicitWidth: 10
                                implicitHeight: 10
                                radius: 5
                                color: Theme.toneColor(ring.tones[share.index % ring.tones.length])
                            }
                            Text {
                                Layout.fillWidth: true
                                text: share.modelData.label
                                font: Theme.bodyFont
                                color: Theme.text
                            }
                            Text {
                                text: share.modelData.count
                                font: Theme.bodyStrongFont
                                color: Theme.text
                            }
                        }
                    }
                }
            }
        }

        LmCard {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            title: "Usaha terbaru"
            subtitle: "Lima usaha yang paling baru daftar."
            actions: LmButton {
                text: "Lihat semua"
                kind: "quiet"
                size: "sm"
                onClicked: Router.navigate("/platform/organizations")
            }

            LmSkeletonRows {
                Layout.fillWidth: true
                visible: overview.newestLoading
                count: 3
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: overview.newestFailed
                spacing: Theme.space2
                Text {
                    text: "Gagal memuat data platform."
                    font: Theme.bodyFont
                    color: Theme.dangerText
                }
                LmButton {
                    text: "Coba lagi"
                    kind: "outline"
                    size: "sm"
                    onClicked: overview.retryOrganizations()
                }
            }
            Text {
                visible: !overview.newestLoading && !overview.newestFailed && overview.newest.length === 0
                text: "Belum ada usaha."
                font: Theme.bodyFont
                color: Theme.textMuted
            }
            Repeater {
                model: overview.newest
                T.AbstractButton {
                    id: org
                    required property var modelData
                    Layout.fillWidth: true
                    objectName: "newest-" + modelData.name
                    text: modelData.name
                    hoverEnabled: true
                    Accessible.role: Accessible.Link
                    Accessible.name: modelData.name
                    padding: Theme.space2
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    onClicked: Router.navigate(modelData.address)
                    background: Rectangle {
                        LmFocusRing { shown: org.visualFocus; controlRadius: Theme.radiusMd }
                        radius: Theme.radiusMd
                        color: org.hovered ? Theme.surfaceHover : "transparent"
                    }
                    contentItem: RowLayout { // qmllint disable deferred-property-id
                        spacing: Theme.space3
                        LmAvatar {
                            name: org.modelData.name
                            size: 32
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Text {
                                Layout.fillWidth: true
                                text: org.modelData.name
                                font: Theme.labelFont
                                color: Theme.text
                                elide: Text.ElideRight
                            }
                            Text {
                                Layout.fillWidth: true
                                text: org.modelData.subtitle
                                font: Theme.captionFont
                                color: Theme.textMuted
                                elide: Text.ElideRight
                            }
                        }
                        UsageMeter {
                            Layout.preferredWidth: 110
                            title: "Karyawan aktif"
                            used: org.modelData.used
                            limit: org.modelData.limit
                            percent: org.modelData.percent
                            level: org.modelData.level
                        }
                        LmStatusPill {
                            text: org.modelData.active ? "Aktif" : "Ditangguhkan"
                            tone: org.modelData.active ? "success" : "danger"
                        }
                    }
                }
            }
        }
    }
}
