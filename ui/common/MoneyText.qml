import QtQuick
import Lumora.Common

// An amount in full form (Rp1.250.000), or short form with `compact`, with
// digits in equal cells so amounts line up in columns. `sign` goes in front
// (e.g. "−" for repayments in a ledger).
TabularText {
    id: root
    property var amount: 0
    property bool compact: false
    property string sign: ""
    property int pixelSize: Theme.fontBody
    property int weight: Theme.weightMedium

    text: sign + (compact ? Money.formatRupiahCompact(amount) : Money.formatRupiah(amount))
    color: Theme.text
    font.family: Theme.fontFamily
    font.pixelSize: pixelSize
    font.weight: weight

    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
