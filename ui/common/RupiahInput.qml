import QtQuick
import Lumora.Common

// The amount entry of ordinary form rows. Its text is always the cleaned,
// dot-grouped form; read the amount with Money.parseRupiahInput(text, {...}).
// `showPrefix` draws "Rp" inside the field at its start.
LmTextField {
    id: root
    property bool showPrefix: false

    prefixText: showPrefix ? "Rp" : ""
    inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    enterKeyType: Qt.EnterKeyDone

    property LmAmountEntry entry: LmAmountEntry { input: root.field }
}
