import QtQuick
import QtQuick.Layouts
import Lumora.Common

// The split view's right pane with no job to show.
ColumnLayout {
    spacing: Theme.space3

    LmIcon {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Theme.space12
        name: "briefcase"
        size: 40
        color: Theme.textSubtle
    }
    Text {
        Layout.fillWidth: true
        text: "Pilih pekerjaan"
        font: Theme.bodyStrongFont
        color: Theme.textMuted
        horizontalAlignment: Text.AlignHCenter
    }
}
