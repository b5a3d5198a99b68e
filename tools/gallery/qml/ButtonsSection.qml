import QtQuick
import QtQuick.Layouts
import Lumora.Common

GallerySection {
    title: "Tombol"
    subtitle: "primary, outline, quiet, danger; ukuran sm, md, lg; sibuk"

    Flow {
        Layout.fillWidth: true
        spacing: Theme.space2
        LmButton { text: "Simpan" }
        LmButton { text: "Batal"; kind: "outline" }
        LmButton { text: "Lihat semua"; kind: "quiet" }
        LmButton { text: "Hapus"; kind: "danger"; iconName: "trash" }
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.space2
        LmButton { text: "Catat"; iconName: "plus-lg"; size: "lg" }
        LmButton { text: "Unduh PDF"; kind: "outline"; iconName: "download" }
        LmButton { text: "Kirim pengajuan"; busy: true }
        LmButton { text: "Tidak aktif"; enabled: false }
        LmButton { text: "Kecil"; size: "sm"; kind: "outline" }
    }
    RowLayout {
        spacing: Theme.space2
        LmIconButton { label: "Kembali"; iconName: "arrow-left" }
        LmIconButton { label: "Notifikasi, 3 belum dibaca"; iconName: "bell"; round: true; badge: "3" }
        LmIconButton { label: "Cari"; iconName: "search" }
        LmIconButton { label: "Pilihan lain"; iconName: "three-dots" }
        LmIconButton { label: "Hapus"; iconName: "trash"; tone: "danger" }
    }
}
