import QtQuick
import QtQuick.Layouts
import Lumora.Common

GallerySection {
    title: "Status, avatar, ikon"

    Flow {
        Layout.fillWidth: true
        spacing: Theme.space2
        LmStatusPill { text: "Lunas"; tone: "success" }
        LmStatusPill { text: "Diajukan"; tone: "warning" }
        LmStatusPill { text: "Ditolak"; tone: "danger" }
        LmStatusPill { text: "Dicairkan"; tone: "primary" }
        LmStatusPill { text: "Dibatalkan"; tone: "neutral" }
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.space3
        LmAvatar { name: "Budi Santoso"; filled: true; size: 40 }
        LmAvatar { name: "Siti Rahma"; size: 40 }
        LmAvatar { name: ""; size: 40 }
        LmAvatar { name: "Andi"; size: 32 }
        Item { width: Theme.space3; height: 1 }
        Repeater {
            model: [["house", ""], ["people", ""], ["clock", "primary"], ["briefcase", ""],
                    ["receipt", ""], ["wallet2", "success"], ["cash", "warning"],
                    ["exclamation-triangle-fill", "danger"], ["geo-alt", "neutral"]]
            delegate: LmIcon {
                required property var modelData
                y: 10
                name: modelData[0]
                tone: modelData[1]
                size: 20
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space3
        LmTile {
            Layout.fillWidth: true
            label: "Sisa kasbon"
            amount: 4750000
            iconName: "cash"
            caption: "3 kasbon aktif"
        }
        LmTile {
            Layout.fillWidth: true
            label: "Diajukan"
            value: "2"
            tone: "warning"
            iconName: "hourglass-split"
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        RowLayout {
            Layout.fillWidth: true
            Text { text: "Terbayar"; font: Theme.smallFont; color: Theme.textMuted; Layout.fillWidth: true }
            Text { text: "70%"; font: Theme.labelFont; color: Theme.text }
        }
        LmProgressBar { Layout.fillWidth: true; value: 0.7; tone: "success"; label: "Terbayar" }
    }
}
