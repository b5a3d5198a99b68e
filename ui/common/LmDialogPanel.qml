import QtQuick
import QtQuick.Layouts
import Lumora.Common

// The face of a dialog: title, text, content, and buttons on the right of
// the footer. LmDialog shows it in a modal popup; it can also stand alone.
Rectangle {
    id: root

    property string title: ""
    property string text: ""
    default property alias content: body.data
    property alias buttons: buttonRow.data

    implicitWidth: 440
    implicitHeight: column.implicitHeight + 2 * Theme.space6
    radius: Theme.radiusXl
    color: Theme.surfaceRaised
    border.width: Theme.dark ? 1 : 0
    border.color: Theme.border

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.space6
        // Gaps come from top margins that vanish with their empty part, so a
        // panel without content or buttons keeps no stray space (visibility
        // cannot tell: everything is hidden while the popup is closed).
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space2
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.title
                font: Theme.titleFont
                color: Theme.text
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.text
                font: Theme.bodyFont
                color: Theme.textMuted
                wrapMode: Text.Wrap
                lineHeight: 1.15
            }
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            Layout.topMargin: implicitHeight > 0 ? Theme.space4 : 0
            spacing: Theme.space4
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: buttonRow.implicitHeight > 0 ? Theme.space6 : 0
            Item { Layout.fillWidth: true }
            Row {
                id: buttonRow
                spacing: Theme.space2
                layoutDirection: Qt.LeftToRight
            }
        }
    }
}
