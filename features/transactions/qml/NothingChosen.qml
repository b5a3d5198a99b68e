import QtQuick
import QtQuick.Layouts
import Lumora.Common

// The split view's right pane with no transaction chosen.
ColumnLayout {
    spacing: Theme.space3

    LmIcon {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Theme.space12
        name: "receipt"
        size: 40
        color: Theme.textSubtle
    }
    Text {
        Layout.fillWidth: true
        text: "Pilih transaksi"
        font: Theme.bodyStrongFont
        color: Theme.textMuted
        horizontalAlignment: Text.AlignHCenter
    }
}
