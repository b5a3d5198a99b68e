pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// The roles as rows: name, member count and the built-in/custom pill; the
// open one highlighted.
Rectangle {
    id: root

    required property RolesModel model

    implicitHeight: column.implicitHeight + 2 * Theme.space2
    radius: Theme.radiusLg
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.space2
        spacing: 0
        LmSkeletonRows {
            Layout.fillWidth: true
            visible: !root.model.hasData
            count: 3
        }
        Repeater {
            model: root.model.rows
            delegate: Rectangle {
                id: row
                required property var modelData
                Layout.fillWidth: true
                implicitHeight: item.implicitHeight
                radius: Theme.radiusMd
                color: modelData.open ? Theme.toneSoft("primary") : "transparent"
                LmListRow {
                    id: item
                    anchors.fill: parent
                    title: row.modelData.name
                    subtitle: row.modelData.memberText
                    iconName: "shield"
                    tone: row.modelData.kindTone
                    showChevron: false
                    trailing: LmStatusPill {
                        text: row.modelData.kindText
                        tone: row.modelData.kindTone
                        dot: false
                    }
                    onHoveredChanged: if (hovered) Router.prefetch(row.modelData.address)
                    onClicked: Router.navigate(row.modelData.address)
                }
            }
        }
    }
}
