pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// The branches as rows (narrow layouts): active ones, then the archived
// under "Diarsipkan"; an active branch without a pin says so in the warning
// colour.
ColumnLayout {
    id: root

    required property BranchesModel model

    spacing: Theme.space4

    component BranchRows: Rectangle {
        id: group
        property var rows: []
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
            Repeater {
                model: group.rows
                delegate: LmListRow {
                    required property var modelData
                    Layout.fillWidth: true
                    title: modelData.name
                    subtitle: modelData.subtitle
                    subtitleTone: modelData.pinMissing ? "warning" : ""
                    iconName: "geo-alt"
                    tone: modelData.active ? "primary" : "neutral"
                    opacity: modelData.active ? 1 : 0.7
                    onHoveredChanged: if (hovered) Router.prefetch(modelData.address)
                    onClicked: Router.navigate(modelData.address)
                }
            }
        }
    }

    LmCard {
        Layout.fillWidth: true
        visible: !root.model.hasData
        LmSkeletonRows {
            Layout.fillWidth: true
            count: 2
        }
    }
    LmStateView {
        Layout.fillWidth: true
        visible: root.model.hasData && root.model.empty
        kind: "empty"
        iconName: "geo-alt"
        compact: true
        title: "Belum ada cabang."
    }
    BranchRows {
        Layout.fillWidth: true
        visible: root.model.activeRows.length > 0
        rows: root.model.activeRows
    }
    LmSectionHeader {
        Layout.fillWidth: true
        visible: root.model.archivedRows.length > 0
        title: "Diarsipkan"
    }
    BranchRows {
        Layout.fillWidth: true
        visible: root.model.archivedRows.length > 0
        rows: root.model.archivedRows
    }
    Text {
        Layout.fillWidth: true
        visible: root.model.hasData
        text: root.model.activeLine
        font: Theme.smallFont
        color: Theme.textMuted
        horizontalAlignment: Text.AlignHCenter
    }
}
