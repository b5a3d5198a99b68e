import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Console

// One quick filter: its count large, its name below; the chosen one is
// outlined in the primary colour.
T.AbstractButton {
    id: root

    property string label: ""
    property int count: 0
    property bool chosen: false
    property string tone: "neutral"

    objectName: "quick-" + label
    Accessible.role: Accessible.RadioButton
    Accessible.name: label + " " + count
    Accessible.checked: chosen
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    implicitWidth: 132
    implicitHeight: 68
    padding: Theme.space3

    background: Rectangle {
        radius: Theme.radiusLg
        color: root.chosen ? Theme.toneSoft("primary") : root.hovered ? Theme.surfaceHover : Theme.surface
        border.width: root.chosen ? 1.5 : 1
        border.color: root.chosen ? Theme.primary : Theme.border
        LmFocusRing { shown: root.visualFocus; controlRadius: Theme.radiusLg }
    }
    contentItem: ColumnLayout {
        spacing: 2
        Text {
            text: ConsoleFormat.figure(root.count)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontTitle
            font.weight: Theme.weightSemiBold
            color: root.count > 0 && root.tone !== "neutral" ? Theme.toneText(root.tone) : Theme.text
        }
        Text {
            Layout.fillWidth: true
            text: root.label
            font: Theme.smallFont
            color: root.chosen ? Theme.text : Theme.textMuted
            elide: Text.ElideRight
        }
    }
}
