import QtQuick
import QtQuick.Layouts
import Lumora.Common

// "Usaha ini ditangguhkan · date" with the reason given, on the danger tint.
Rectangle {
    id: root

    property string heading: ""
    property string reason: ""

    objectName: "suspensionBanner"
    Accessible.role: Accessible.AlertMessage
    Accessible.name: heading + ". " + reason
    implicitHeight: content.implicitHeight + 2 * Theme.space3
    radius: Theme.radiusMd
    color: Theme.toneSoft("danger")
    border.width: 1
    border.color: Theme.toneColor("danger")

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Theme.space3
        spacing: Theme.space3
        LmIcon {
            Layout.alignment: Qt.AlignTop
            name: "pause-circle"
            tone: "danger"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.heading
                font: Theme.labelFont
                color: Theme.toneText("danger")
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                text: root.reason
                font: Theme.smallFont
                color: Theme.text
                wrapMode: Text.Wrap
            }
        }
    }
}
