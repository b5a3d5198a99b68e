import QtQuick
import QtQuick.Layouts
import Lumora.Common

// A tinted note in the auth forms: the not-connected caption (warning) and
// the reset confirmation (success).
Rectangle {
    id: root

    property string text: ""
    property string tone: "warning"
    property string iconName: tone === "success" ? "check-circle-fill" : "exclamation-triangle-fill"

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 2 * Theme.space3
    radius: Theme.radiusMd
    color: Theme.toneSoft(tone)
    border.width: 1
    border.color: {
        const c = Theme.toneColor(tone)
        return Qt.rgba(c.r, c.g, c.b, 0.3)
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Theme.space3
        spacing: Theme.space2
        LmIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            name: root.iconName
            tone: root.tone
        }
        Text {
            Layout.fillWidth: true
            text: root.text
            font: Theme.smallFont
            color: Theme.toneText(root.tone)
            wrapMode: Text.Wrap
            lineHeight: 1.15
        }
    }
}
