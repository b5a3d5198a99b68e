import QtQuick
import QtQuick.Layouts
import Lumora.Common

GallerySection {
    title: "Isian"
    subtitle: "label, placeholder, ikon, kata sandi, pesan galat"

    LmTextField {
        Layout.fillWidth: true
        label: "Email"
        placeholder: "nama@usaha.id"
        iconName: "envelope"
    }
    LmTextField {
        Layout.fillWidth: true
        label: "Kata sandi"
        placeholder: "Minimal 8 karakter"
        password: true
        text: "rahasia123"
        iconName: "key"
    }
    LmTextField {
        Layout.fillWidth: true
        label: "Nama cabang"
        text: "Ci"
        errorText: "Nama cabang minimal 3 huruf."
    }
    LmTextArea {
        Layout.fillWidth: true
        label: "Alasan"
        placeholder: "Minimal 3 huruf"
        helperText: "Alasan terlihat oleh karyawan."
    }
}
