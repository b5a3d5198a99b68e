import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// The heading of the split view's right pane, with a way back to the list
// when `closes`.
RowLayout {
    id: root

    property string title: ""
    property bool closes: false

    spacing: Theme.space2

    Text {
        Layout.fillWidth: true
        text: root.title
        font: Theme.titleFont
        color: Theme.text
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    LmIconButton {
        visible: root.closes
        label: "Tutup"
        iconName: "x-lg"
        iconSize: 16
        size: 32
        onClicked: Router.navigate("/transaksi")
    }
}
