pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Core
import Lumora.Shell
import Lumora.Organization

// The team as rows in a card (narrow layouts and the split list): photo,
// name and role; on the right today's badge and clock-in time, or the
// employee's status. The chosen row is marked.
Rectangle {
    id: root

    required property EmployeesModel model
    property string selectedId: ""

    objectName: "teamList"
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
            Layout.margins: Theme.space2
            visible: !root.model.hasData
            count: 5
            showAvatar: true
        }
        LmStateView {
            Layout.fillWidth: true
            visible: root.model.hasData && root.model.rows.length === 0
            kind: "empty"
            iconName: "people"
            compact: true
            title: root.model.emptyText
        }
        Repeater {
            model: root.model.hasData ? root.model.rows : []
            delegate: LmListRow {
                id: row
                required property var modelData
                required property int index
                Layout.fillWidth: true
                title: modelData.name
                subtitle: modelData.subtitle
                avatarName: modelData.name
                avatarSource: photo.hasData && !photo.failed ? ShellRules.imageDataUrl(photo.bytes) : ""
                showChevron: false
                onHoveredChanged: if (hovered) Router.prefetch(modelData.address)
                onClicked: Router.navigate(modelData.address)

                trailing: [
                    Text {
                        visible: text.length > 0
                        text: row.modelData.trailingTime
                        font: Theme.smallFont
                        color: Theme.textMuted
                    },
                    LmStatusPill {
                        text: row.modelData.trailingLabel
                        tone: row.modelData.trailingTone
                    }
                ]

                Query {
                    id: photo
                    key: OrgTexts.avatarKey(row.modelData.id, row.modelData.avatarVersion)
                    path: OrgTexts.avatarPath(row.modelData.id)
                    accept: "image/*"
                    enabled: row.modelData.avatarVersion.length > 0
                }
                Rectangle {
                    parent: row.background
                    anchors.fill: parent
                    radius: Theme.radiusMd
                    color: Theme.primarySoft
                    opacity: 0.6
                    visible: row.modelData.id === root.selectedId
                }
                Rectangle {
                    parent: row.background
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: Theme.space4
                    anchors.rightMargin: Theme.space4
                    height: 1
                    color: Theme.border
                    visible: row.index < root.model.rows.length - 1
                }
            }
        }
    }
}
