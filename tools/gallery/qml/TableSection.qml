import QtQuick
import QtQuick.Layouts
import Lumora.Common

GallerySection {
    title: "Tabel, baris, memuat"
    subtitle: "tabel dengan kepala dan baris; baris daftar; baris placeholder (\"Memuat…\")"

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space6

        LmTable {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            label: "Kasbon"
            clickable: true
            columns: [
                { title: "Tanggal", role: "dateText", width: 80, kind: "muted" },
                { title: "Karyawan", role: "name", kind: "strong" },
                { title: "Alasan", role: "reason", kind: "muted" },
                { title: "Jumlah", role: "amount", kind: "money", align: "right", width: 120 },
                { title: "Sisa", role: "remaining", kind: "money", align: "right", width: 120 },
                { title: "Status", role: "label", toneRole: "tone", width: 100, kind: "pill" }
            ]
            rows: [
                { dateText: Dates.formatDayMonth("2026-11-05"), name: "Budi Santoso", reason: "Biaya sekolah anak", amount: 1500000, remaining: null, label: "Diajukan", tone: "warning" },
                { dateText: Dates.formatDayMonth("2026-11-03"), name: "Siti Rahma", reason: "Servis motor", amount: 750000, remaining: 250000, label: "Dicicil", tone: "primary" },
                { dateText: Dates.formatDayMonth("2026-10-28"), name: "Andi Wijaya", reason: "Sewa kontrakan", amount: 2000000, remaining: 0, label: "Lunas", tone: "success" },
                { dateText: Dates.formatDayMonth("2026-10-20"), name: "Dewi Lestari", reason: "Berobat", amount: 300000, remaining: null, label: "Ditolak", tone: "danger" }
            ]
        }

        ColumnLayout {
            Layout.preferredWidth: 380
            Layout.alignment: Qt.AlignTop
            spacing: Theme.space4

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: rows.implicitHeight + 2 * Theme.space2
                radius: Theme.radiusLg
                color: Theme.surface
                border.width: 1
                border.color: Theme.border
                ColumnLayout {
                    id: rows
                    anchors.fill: parent
                    anchors.margins: Theme.space2
                    spacing: 0
                    LmListRow {
                        Layout.fillWidth: true
                        avatarName: "Budi Santoso"
                        title: "Budi Santoso"
                        subtitle: "Biaya sekolah anak"
                        trailing: [
                            MoneyText { Layout.alignment: Qt.AlignRight; amount: 1500000; weight: Theme.weightSemiBold },
                            LmStatusPill { Layout.alignment: Qt.AlignRight; text: "Diajukan"; tone: "warning" }
                        ]
                    }
                    LmDivider { Layout.leftMargin: Theme.space4; Layout.rightMargin: Theme.space4 }
                    LmListRow {
                        Layout.fillWidth: true
                        iconName: "gear"
                        tone: "neutral"
                        title: "Tampilan"
                        trailingText: "Ikuti sistem"
                    }
                }
            }

            LmCard {
                Layout.fillWidth: true
                title: "Memuat"
                padding: Theme.space4
                LmSkeletonRows { Layout.fillWidth: true; count: 2 }
            }
        }
    }
}
