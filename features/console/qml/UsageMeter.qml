import QtQuick
import QtQuick.Layouts
import Lumora.Common

// used/limit with a bar; the figure turns to the warning colour once the
// level is not "ok".
ColumnLayout {
    id: root

    property real used: 0
    property real limit: 0
    property int percent: 0
    property string level: "ok"
    property string title: ""
    // false: the title only names the meter for assistive technology (a
    // table column already says it).
    property bool showTitle: true

    spacing: 4
    Accessible.role: Accessible.ProgressBar
    Accessible.name: (title.length > 0 ? title + " " : "") + used + "/" + limit

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space1
        Text {
            visible: root.showTitle && root.title.length > 0
            Layout.fillWidth: true
            text: root.title
            font: Theme.captionFont
            color: Theme.textMuted
            elide: Text.ElideRight
        }
        Text {
            text: root.used
            font: Theme.labelFont
            color: root.level === "ok" ? Theme.text : Theme.warningText
        }
        Text {
            text: "/" + root.limit
            font: Theme.captionFont
            color: Theme.textMuted
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 6
        radius: 3
        color: Theme.surfaceMuted
        Rectangle {
            width: parent.width * root.percent / 100
            height: parent.height
            radius: 3
            color: root.level === "full" ? Theme.danger : root.level === "near" ? Theme.warning : Theme.primary
        }
    }
}
