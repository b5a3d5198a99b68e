import QtQuick
import QtQuick.Layouts
import Lumora.Common

GallerySection {
    title: "Pilihan"
    subtitle: "select, zona waktu, radio, kotak centang, saklar segmen"

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space4
        LmSelect {
            Layout.fillWidth: true
            label: "Karyawan"
            placeholder: "Pilih karyawan"
            options: [{ value: "self", label: "Diri sendiri" }, { value: "e1", label: "Budi Santoso" },
                      { value: "e2", label: "Siti Rahma" }]
        }
        LmZoneSelect {
            Layout.fillWidth: true
            label: "Zona waktu"
            value: "Asia/Makassar"
        }
    }
    LmSegmented {
        label: "Saring kasbon"
        value: "pending"
        options: [{ value: "pending", label: "Diajukan", count: 2 }, { value: "active", label: "Aktif" },
                  { value: "paid", label: "Lunas" }, { value: "all", label: "Semua" }]
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space6
        LmRadioGroup {
            Layout.fillWidth: true
            label: "Tampilan"
            value: "system"
            options: [{ value: "light", label: "Terang" }, { value: "dark", label: "Gelap" },
                      { value: "system", label: "Ikuti sistem", description: "Mengikuti pengaturan perangkat" }]
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: Theme.space2
            LmCheckBox { text: "Wajib foto selfie"; checked: true }
            LmCheckBox { text: "Batasi radius GPS" }
        }
    }
}
