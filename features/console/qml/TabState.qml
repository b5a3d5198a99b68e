import QtQuick
import QtQuick.Layouts
import Lumora.Common

// What a tab shows instead of its rows: a failure with "Coba lagi", or an
// empty state with its hint.
ColumnLayout {
    id: root

    property string text: ""
    property string hint: ""
    property bool failure: false

    signal retry()

    spacing: Theme.space2
    Text {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space6
        text: root.text
        font: Theme.bodyStrongFont
        color: root.failure ? Theme.dangerText : Theme.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Text {
        Layout.fillWidth: true
        Layout.bottomMargin: root.failure ? 0 : Theme.space6
        visible: root.hint.length > 0
        text: root.hint
        font: Theme.smallFont
        color: Theme.textMuted
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    LmButton {
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: Theme.space6
        visible: root.failure
        text: "Coba lagi"
        kind: "outline"
        onClicked: root.retry()
    }
}
