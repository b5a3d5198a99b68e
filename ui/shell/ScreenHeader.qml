import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// The header a rail navigation root draws at its own top: a large title, the
// screen's actions and the bell.
Item {
    id: root

    property string title: ""
    property string subtitle: ""
    property Component actions: null

    objectName: "screenHeader"
    implicitHeight: Math.max(56, column.implicitHeight)

    RowLayout {
        anchors.fill: parent
        spacing: Theme.space3

        ColumnLayout {
            id: column
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.title
                font: Theme.displayFont
                color: Theme.text
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.subtitle
                font: Theme.bodyFont
                color: Theme.textMuted
                elide: Text.ElideRight
            }
        }
        Loader {
            sourceComponent: root.actions
            active: root.actions !== null
        }
        BellButton {
            large: true
        }
    }
}
