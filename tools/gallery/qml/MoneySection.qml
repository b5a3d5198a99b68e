import QtQuick
import QtQuick.Layouts
import Lumora.Common

GallerySection {
    title: "Uang"
    subtitle: "MoneyText, RupiahField md/lg, RupiahInput"

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: Theme.space4
        rowSpacing: Theme.space1
        Text { text: "Penuh"; font: Theme.smallFont; color: Theme.textSubtle }
        MoneyText { Layout.alignment: Qt.AlignRight; amount: 1250000 }
        Text { text: "Ringkas"; font: Theme.smallFont; color: Theme.textSubtle }
        MoneyText { Layout.alignment: Qt.AlignRight; amount: 1299999; compact: true }
        Text { text: "Pelunasan"; font: Theme.smallFont; color: Theme.textSubtle }
        MoneyText { Layout.alignment: Qt.AlignRight; amount: 75000; sign: "−"; color: Theme.successText }
        Text { text: "Negatif"; font: Theme.smallFont; color: Theme.textSubtle }
        MoneyText { Layout.alignment: Qt.AlignRight; amount: -75000 }
        Text { text: "Besar"; font: Theme.smallFont; color: Theme.textSubtle }
        MoneyText { Layout.alignment: Qt.AlignRight; amount: 11111111; pixelSize: Theme.fontDisplay; weight: Theme.weightBold; tabular: false }
    }
    Text {
        Layout.fillWidth: true
        text: Money.spellRupiah(1250000)
        font: Theme.smallFont
        color: Theme.textMuted
        wrapMode: Text.Wrap
    }
    RupiahField {
        id: big
        Layout.fillWidth: true
        label: "Jumlah"
        size: "lg"
        placeholder: "100.000"
        text: "2500000"
    }
    RupiahField {
        Layout.fillWidth: true
        size: "md"
        placeholder: "100.000"
    }
    RupiahInput {
        Layout.fillWidth: true
        label: "Jumlah (Rupiah)"
        placeholder: "100.000"
        showPrefix: true
        text: "0"
        errorText: Money.parseRupiahInput(text, { min: 1 }) === null ? "Jumlah harus angka tanpa sen, minimal 1." : ""
    }
}
