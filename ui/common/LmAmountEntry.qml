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
        // A QVariantMap { text, cursor }; qmllint 6.4 sees a map as having
        // no properties, hence the "qmllint disable type" below.
        const edit = Money.editAmountText(previous, raw, input.cursorPosition)
        previous = edit.text // qmllint disable type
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
