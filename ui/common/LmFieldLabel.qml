import QtQuick
import QtQuick.Layouts
import Lumora.Common

// The label above a form control.
Text {
    Layout.fillWidth: true
    visible: text.length > 0
    font: Theme.labelFont
    color: Theme.text
    elide: Text.ElideRight
    Accessible.ignored: true
}
