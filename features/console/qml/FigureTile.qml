import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Console

// A usage tile of the organization page: used/limit, its meter and a badge
// saying how much room is left.
Rectangle {
    id: root

    property string title: ""
    // {used, limit, percent, level, badge, badgeTone}
    property var figure: ({})

    implicitWidth: 220
    implicitHeight: column.implicitHeight + 2 * Theme.space4
    radius: Theme.radiusLg
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.space4
        spacing: Theme.space2
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: root.title
                font: Theme.smallFont
                color: Theme.textMuted
                elide: Text.ElideRight
            }
            LmStatusPill {
                text: root.figure.badge ?? ""
                tone: root.figure.badgeTone ?? "neutral"
                dot: false
            }
        }
        UsageMeter {
            Layout.fillWidth: true
            title: root.title
            showTitle: false
            used: root.figure.used ?? 0
            limit: root.figure.limit ?? 0
            percent: root.figure.percent ?? 0
            level: root.figure.level ?? "ok"
        }
    }
}
