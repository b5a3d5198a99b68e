import QtQuick
import QtQuick.Layouts
import Lumora.Common

// The face of one toast: kind "success", "error", "warning" or "loading" and
// its text. The shell's toast area places, stacks and times them out.
Rectangle {
    id: root
    property string kind: "success"
    property string text: ""
    readonly property string tone: kind === "error" ? "danger" : kind === "warning" ? "warning"
                                 : kind === "loading" ? "primary" : "success"

    objectName: text
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    implicitWidth: Math.min(420, row.implicitWidth + 2 * Theme.space4)
    implicitHeight: Math.max(48, row.implicitHeight + 2 * Theme.space3)
    radius: Theme.radiusLg
    color: Theme.dark ? "#26262C" : Theme.navy
    border.width: Theme.dark ? 1 : 0
    border.color: "#34343C"

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.space4
        anchors.rightMargin: Theme.space4
        spacing: Theme.space3

        LmSpinner {
            visible: root.kind === "loading"
            color: "#FFFFFF"
            size: 16
        }
        LmIcon {
            visible: root.kind !== "loading"
            name: root.kind === "error" ? "x-circle-fill"
                : root.kind === "warning" ? "exclamation-triangle-fill" : "check-circle-fill"
            color: root.kind === "error" ? "#F87171" : root.kind === "warning" ? "#FBBF24" : "#4ADE80"
            size: 18
        }
        Text {
            Layout.fillWidth: true
            Layout.maximumWidth: 360
            text: root.text
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            font.weight: Theme.weightMedium
            color: "#F8FAFC"
            wrapMode: Text.Wrap
        }
    }
}
