import QtQuick
import QtQuick.Layouts
import Lumora.Common

// The shared screen states: a centred block with an optional icon in a soft
// circle, a title, an optional description and an optional action. kind:
// "empty" (no icon unless given, no description), "error", "offline",
// "permission", "disabled".
Item {
    id: root

    property string kind: "empty"
    property string title: ""
    property string description: ""
    // Replaces the kind's icon; for "empty" the only way to get one.
    property string iconName: ""
    property bool compact: false
    property string actionLabel: ""
    property string actionKind: "outline"
    signal action()

    readonly property string shownIcon: {
        if (iconName.length > 0)
            return iconName
        switch (kind) {
        case "error": return "exclamation-triangle-fill"
        case "offline": return "wifi-off"
        case "permission": return "shield-lock"
        case "disabled": return "slash-circle"
        default: return ""
        }
    }
    readonly property string tone: kind === "error" ? "danger"
                                 : kind === "permission" ? "warning"
                                 : kind === "empty" ? "primary" : "neutral"
    readonly property int padding: compact ? Theme.space6 : Theme.space12

    objectName: "stateView-" + kind
    implicitWidth: Math.max(280, column.implicitWidth)
    implicitHeight: column.implicitHeight + 2 * padding

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.space4, 440)
        spacing: root.compact ? Theme.space2 : Theme.space3

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: Theme.space1
            visible: root.shownIcon.length > 0
            implicitWidth: root.compact ? 44 : 56
            implicitHeight: implicitWidth
            radius: implicitWidth / 2
            color: Theme.toneSoft(root.tone)
            LmIcon {
                anchors.centerIn: parent
                name: root.shownIcon
                tone: root.tone
                size: root.compact ? 20 : 24
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.title
            font: root.compact ? Theme.bodyStrongFont : Theme.titleFont
            color: Theme.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }
        Text {
            Layout.fillWidth: true
            visible: root.kind !== "empty" && root.description.length > 0
            text: root.description
            font: Theme.bodyFont
            color: Theme.textMuted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        LmButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.space2
            visible: root.actionLabel.length > 0
            text: root.actionLabel
            kind: root.actionKind
            onClicked: root.action()
        }
    }
}
