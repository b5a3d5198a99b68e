import QtQuick
import Lumora.Common

// Keeps a text input's content in the cleaned amount form: every change,
// typed, pasted or set, goes through Money.editAmountText, and the caret
// stays behind the digit it followed.
QtObject {
    id: root
    required property TextInput input
    property string previous: ""

    function clean() {
        const raw = input.text
        const edit = Money.editAmountText(previous, raw, input.cursorPosition)
        previous = edit.text
        if (edit.text !== raw) {
            input.text = edit.text
            input.cursorPosition = edit.cursor
        }
    }

    Component.onCompleted: clean()

    property Connections watcher: Connections {
        target: root.input
        function onTextChanged() { root.clean() }
    }
}
