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
    // See ShellHeader: a narrow header keeps the title readable.
    readonly property bool narrow: width < 640

    // Actions that would squeeze the title below its minimum go to a row of
    // their own under it.
    readonly property bool actionsBelow: actions.active
                                         && actions.implicitWidth > row.width - 2 * row.spacing
                                            - bell.width - titleText.Layout.minimumWidth

    objectName: "screenHeader"
    implicitHeight: Math.max(56, column.implicitHeight)
                    + (actionsBelow ? actions.implicitHeight + Theme.space3 : 0)

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Math.max(56, column.implicitHeight)
        spacing: Theme.space3

        ColumnLayout {
            id: column
            Layout.fillWidth: true
            spacing: 2
            Text {
                id: titleText
                Layout.fillWidth: true
                Layout.minimumWidth: Math.min(implicitWidth, 140)
                text: root.title
                font: Theme.displayFont
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.fontHeading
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
        Item {
            id: inlineSlot
            visible: actions.active && !root.actionsBelow
            implicitWidth: actions.implicitWidth
            implicitHeight: actions.implicitHeight
        }
        BellButton {
            id: bell
            large: !root.narrow
        }
    }

    Item {
        id: belowSlot
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.actionsBelow ? actions.implicitHeight : 0
    }

    HeaderActions {
        id: actions
        parent: root.actionsBelow ? belowSlot : inlineSlot
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        actions: root.actions
        compact: root.narrow
    }
}
