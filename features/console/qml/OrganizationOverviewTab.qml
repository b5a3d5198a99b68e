pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Console

// "Ringkasan": pinned notes, usage tiles, the last 30 days, the members'
// roles, record counts and the account's terms.
ColumnLayout {
    id: root

    required property OrganizationModel org
    readonly property bool twoUp: width >= 860

    signal openNotes()

    spacing: Theme.space4

    Rectangle {
        Layout.fillWidth: true
        visible: root.org.pinnedCount > 0
        implicitHeight: pinned.implicitHeight + 2 * Theme.space4
        radius: Theme.radiusLg
        color: Theme.toneSoft("warning")
        border.width: 1
        border.color: Theme.toneColor("warning")
        ColumnLayout {
            id: pinned
            anchors.fill: parent
            anchors.margins: Theme.space4
            spacing: Theme.space2
            RowLayout {
                Layout.fillWidth: true
                LmIcon { name: "pin-angle-fill"; tone: "warning"; size: 14 }
                Text {
                    Layout.fillWidth: true
                    text: root.org.pinnedCount + " catatan disematkan"
                    font: Theme.labelFont
                    color: Theme.toneText("warning")
                }
                LmButton {
                    text: "Buka catatan"
                    kind: "quiet"
                    size: "sm"
                    onClicked: root.openNotes()
                }
            }
            Repeater {
                model: root.org.pinnedNotes
                Text {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    font: Theme.smallFont
                    color: Theme.text
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.twoUp ? 3 : 1
        columnSpacing: Theme.space4
        rowSpacing: Theme.space4
        FigureTile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            title: "Karyawan aktif"
            figure: root.org.employeesTile
        }
        FigureTile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            title: "Cabang aktif"
            figure: root.org.branchesTile
        }
        LmTile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Anggota aktif"
            value: root.org.membersCount
            caption: root.org.loginsText
            valuePixelSize: Theme.fontTitle
        }
    }

    LmCard {
        Layout.fillWidth: true
        title: "Aktivitas 30 hari"
        subtitle: "Absen, pekerjaan, dan transaksi per hari."
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space6
            Repeater {
                model: root.org.series
                ColumnLayout {
                    id: total
                    required property var modelData
                    spacing: 0
                    Row {
                        spacing: 6
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8; height: 8; radius: 4
                            color: Theme.toneColor(total.modelData.tone)
                        }
                        Text {
                            text: total.modelData.label
                            font: Theme.smallFont
                            color: Theme.textMuted
                        }
                    }
                    Text {
                        text: total.modelData.total
                        font: Theme.titleFont
                        color: Theme.text
                    }
                }
            }
        }
        LmSkeletonRows {
            Layout.fillWidth: true
            visible: root.org.insightsLoading
            count: 3
            showAvatar: false
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: root.org.insightsFailed
            Text {
                text: "Gagal memuat statistik usaha."
                font: Theme.smallFont
                color: Theme.dangerText
            }
            LmButton {
                text: "Coba lagi"
                kind: "outline"
                size: "sm"
                onClicked: root.org.retryInsights()
            }
        }
        LineChart {
            Layout.fillWidth: true
            visible: !root.org.seriesEmpty && !root.org.insightsLoading && !root.org.insightsFailed
            implicitHeight: 200
            series: root.org.series
            days: root.org.days
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space4
            Layout.bottomMargin: Theme.space4
            visible: root.org.seriesEmpty && !root.org.insightsLoading && !root.org.insightsFailed
            spacing: 2
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Belum ada aktivitas 30 hari ini."
                font: Theme.bodyStrongFont
                color: Theme.text
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Tidak ada absen, pekerjaan, atau transaksi."
                font: Theme.smallFont
                color: Theme.textMuted
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.twoUp ? 3 : 1
        columnSpacing: Theme.space4
        rowSpacing: Theme.space4

        LmCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            title: "Peran anggota"
            RingChart {
                id: ring
                Layout.alignment: Qt.AlignHCenter
                visible: root.org.roleTotal > 0
                items: root.org.roles
                total: root.org.roleTotal
                centreLabel: "anggota"
            }
            Repeater {
                model: root.org.roleTotal > 0 ? root.org.roles : []
                RowLayout {
                    id: roleRow
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Rectangle {
                        width: 8; height: 8; radius: 4
                        color: Theme.toneColor(ring.tones[roleRow.index % ring.tones.length])
                    }
                    Text {
                        Layout.fillWidth: true
                        text: roleRow.modelData.label
                        font: Theme.smallFont
                        color: Theme.textMuted
                    }
                    Text {
                        text: roleRow.modelData.count
                        font: Theme.labelFont
                        color: Theme.text
                    }
                }
            }
            Text {
                visible: root.org.roleTotal === 0 && !root.org.insightsLoading
                text: "Belum ada anggota."
                font: Theme.smallFont
                color: Theme.textMuted
            }
        }
        LmCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            title: "Total data"
            subtitle: "Jumlah catatan sejak usaha dibuat. Bukan nilai uang."
            Repeater {
                model: root.org.totals
                FactRow {}
            }
        }
        LmCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            title: "Akun"
            Repeater {
                model: root.org.account
                FactRow {}
            }
        }
    }

    component FactRow: RowLayout {
        id: fact
        required property var modelData
        Layout.fillWidth: true
        spacing: Theme.space2
        Text {
            Layout.fillWidth: true
            text: fact.modelData.label
            font: Theme.smallFont
            color: Theme.textMuted
            elide: Text.ElideRight
        }
        Text {
            visible: (fact.modelData.caption ?? "").length > 0
            text: fact.modelData.caption ?? ""
            font: Theme.captionFont
            color: Theme.textSubtle
        }
        Text {
            text: fact.modelData.value
            font: Theme.labelFont
            color: Theme.text
        }
    }
}
