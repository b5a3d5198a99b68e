pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// The supervisor's waiting work as tiles: one per source with a count, a
// large figure, its title and an arrow.
RowLayout {
    id: root

    spacing: Theme.space4
    readonly property bool shown: actions.items.length > 0

    visible: shown

    NeedActionModel {
        id: actions
    }

    Repeater {
        model: actions.items
        delegate: Rectangle {
            id: tile
            required property var modelData
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: body.implicitHeight + 2 * Theme.space5
            radius: Theme.radiusLg
            color: hover.hovered ? Theme.toneSoft(tile.modelData.tone) : Theme.surface
            border.width: 1
            border.color: Theme.toneColor(tile.modelData.tone)
            Accessible.role: Accessible.Button
            Accessible.name: tile.modelData.accessibleText
            Accessible.onPressAction: Router.navigate(tile.modelData.address)
            activeFocusOnTab: true
            Keys.onReturnPressed: Router.navigate(tile.modelData.address)

            RowLayout {
                id: body
                anchors.fill: parent
                anchors.margins: Theme.space5
                spacing: Theme.space3
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        text: tile.modelData.badge
                        font: Theme.headingFont
                        color: Theme.toneText(tile.modelData.tone)
                    }
                    Text {
                        Layout.fillWidth: true
                        text: tile.modelData.title
                        font: Theme.labelFont
                        color: Theme.text
                        elide: Text.ElideRight
                    }
                }
                LmIcon {
                    name: "chevron-right"
                    size: 16
                    color: Theme.toneText(tile.modelData.tone)
                }
            }
            HoverHandler {
                id: hover
                cursorShape: Qt.PointingHandCursor
            }
            TapHandler {
                onTapped: Router.navigate(tile.modelData.address)
            }
            LmFocusRing {
                shown: tile.activeFocus
                controlRadius: Theme.radiusLg
            }
        }
    }
}
