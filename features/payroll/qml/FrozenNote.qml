import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Payroll

// Says that a frozen period takes no more changes.
Rectangle {
    id: root

    objectName: "frozenNote"
    Accessible.role: Accessible.StaticText
    Accessible.name: PayrollTexts.frozenNote
    implicitHeight: row.implicitHeight + 2 * Theme.space3
    radius: Theme.radiusMd
    color: Theme.toneSoft("warning")

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: Theme.space4
        spacing: Theme.space3
        LmIcon {
            name: "lock"
            size: 16
            color: Theme.toneText("warning")
        }
        Text {
            Layout.fillWidth: true
            text: PayrollTexts.frozenNote
            font: Theme.smallFont
            color: Theme.toneText("warning")
            wrapMode: Text.Wrap
        }
    }
}
