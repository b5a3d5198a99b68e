import QtQuick
import QtQuick.Layouts
import Lumora.Common

// The receipt photo enlarged.
LmDialog {
    id: root

    property string source: ""

    title: "Foto nota"

    Image {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(560, (root.parent ? root.parent.height : 700) - 220)
        Layout.preferredWidth: 520
        source: root.source
        fillMode: Image.PreserveAspectFit
    }
    buttons: [
        LmButton {
            kind: "outline"
            text: "Tutup"
            onClicked: root.close()
        }
    ]
}
