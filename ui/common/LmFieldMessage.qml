import QtQuick
import QtQuick.Layouts
import Lumora.Common

// The line under a form control: the error when there is one, else the help.
RowLayout {
    id: root
    property string errorText: ""
    property string helperText: ""

    Layout.fillWidth: true
    spacing: Theme.space1 + 2
    visible: errorText.length > 0 || helperText.length > 0

    LmIcon {
        visible: root.errorText.length > 0
        name: "exclamation-circle-fill"
        tone: "danger"
        size: 13
    }
    Text {
        Layout.fillWidth: true
        text: root.errorText.length > 0 ? root.errorText : root.helperText
        color: root.errorText.length > 0 ? Theme.dangerText : Theme.textSubtle
        font: Theme.smallFont
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
