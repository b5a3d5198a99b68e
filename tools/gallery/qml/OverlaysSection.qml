import QtQuick
import QtQuick.Layouts
import Lumora.Common

GallerySection {
    title: "Dialog, lembar, toast"
    subtitle: "tampilan dialog di tempat; tombol membuka versi modal"

    LmDialogPanel {
        Layout.fillWidth: true
        title: "Setujui kasbon?"
        text: "Budi Santoso · " + Money.formatRupiah(1500000)
        border.width: 1
        border.color: Theme.border
        buttons: [
            LmButton { kind: "outline"; text: "Batal" },
            LmButton { text: "Setujui" }
        ]
    }
    LmDialogPanel {
        Layout.fillWidth: true
        title: "Tolak kasbon?"
        text: "Alasan wajib. Kasbon ditolak tidak menjadi utang."
        border.width: 1
        border.color: Theme.border
        LmTextArea { Layout.fillWidth: true; placeholder: "Minimal 3 huruf"; minLines: 2 }
        buttons: [
            LmButton { kind: "outline"; text: "Tutup" },
            LmButton { kind: "danger"; text: "Tolak"; enabled: false }
        ]
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        LmToast { text: "Kasbon disetujui."; kind: "success" }
        LmToast { text: "Gagal menyetujui kasbon."; kind: "error" }
        LmToast { text: "Absen GPS hanya di HP."; kind: "warning" }
        LmToast { text: "Menyimpan…"; kind: "loading" }
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.space2
        LmButton { kind: "outline"; size: "sm"; text: "Buka dialog"; onClicked: confirm.open() }
        LmButton { kind: "outline"; size: "sm"; text: "Lembar bawah"; onClicked: bottomSheet.open() }
        LmButton { kind: "outline"; size: "sm"; text: "Lembar samping"; onClicked: sideSheet.open() }
    }

    LmConfirmDialog {
        id: confirm
        title: "Batalkan kasbon?"
        text: "Alasan wajib. Hanya pengajuan atau yang disetujui, sebelum dicairkan."
        confirmText: "Batalkan"
        cancelText: "Tutup"
        danger: true
        reasonRequired: true
        closeOnConfirm: true
    }
    LmSheet {
        id: bottomSheet
        title: "Pilihan lain"
        LmListRow { Layout.fillWidth: true; iconName: "cash"; title: "Pelunasan semua kasbon"; showChevron: false }
        LmListRow { Layout.fillWidth: true; iconName: "x-circle-fill"; tone: "danger"; title: "Batalkan"; showChevron: false }
    }
    LmSheet {
        id: sideSheet
        edge: "right"
        title: "Detail kasbon"
        LmListRow { Layout.fillWidth: true; avatarName: "Siti Rahma"; title: "Siti Rahma"; subtitle: "Cabang Pusat"; clickable: false }
    }
}
