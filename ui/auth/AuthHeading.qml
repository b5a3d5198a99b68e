import QtQuick
import QtQuick.Layouts
import Lumora.Common

// The title of an auth screen with an optional note below it.
ColumnLayout {
    id: root

    required property string title
    property string note: ""

    Layout.fillWidth: true
    spacing: Theme.space2

    Text {
        Layout.fillWidth: true
        text: root.title
        font: Theme.displayFont
        color: Theme.text
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        Layout.fillWidth: true
        visible: root.note.length > 0
        text: root.note
        font: Theme.bodyFont
        color: Theme.textMuted
        wrapMode: Text.WordWrap
        lineHeight: 1.15
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
