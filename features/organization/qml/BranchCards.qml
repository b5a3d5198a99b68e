pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// The column of branch cards beside the branch page (wide layouts): active
// branches first, then the archived with their pill; the open one marked.
ColumnLayout {
    id: root

    required property BranchesModel model
    property string selectedId: ""
    readonly property var activeRows: model.activeRows

    spacing: Theme.space3

    OrganizationNameRow {
        Layout.fillWidth: true
        model: root.model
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
    Repeater {
        model: root.activeRows.concat(root.model.archivedRows)
        delegate: T.AbstractButton {
            id: card
            required property var modelData
            readonly property bool selected: modelData.id === root.selectedId

            Layout.fillWidth: true
            objectName: modelData.name
            Accessible.role: Accessible.Button
            Accessible.name: modelData.name
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            implicitHeight: content.implicitHeight + 2 * Theme.space4
            onHoveredChanged: if (hovered) Router.prefetch(modelData.address)
            onClicked: Router.navigate(modelData.address)

            background: Rectangle {
                radius: Theme.radiusLg
                color: card.selected ? Theme.primarySoft : card.hovered ? Theme.surfaceHover : Theme.surface
                border.width: 1
                border.color: card.selected ? Theme.primary : Theme.border
                LmFocusRing { shown: card.visualFocus; anchors.margins: 0 }
            }
            contentItem: RowLayout { // qmllint disable deferred-property-id
                id: content
                spacing: Theme.space3
                LmIcon {
                    name: "geo-alt"
                    tone: card.modelData.active ? "primary" : "neutral"
                    size: 20
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: card.modelData.name
                        font: Theme.bodyStrongFont
                        color: card.modelData.active ? Theme.text : Theme.textMuted
                        elide: Text.ElideRight
                    }
                    Text {
                        Layout.fillWidth: true
                        text: card.modelData.wideSubtitle
                        font: Theme.smallFont
                        color: card.modelData.pinMissing ? Theme.toneText("warning") : Theme.textMuted
                        elide: Text.ElideRight
                    }
                }
                LmStatusPill {
                    visible: !card.modelData.active
                    text: "Diarsipkan"
                    tone: "neutral"
                }
            }
            leftPadding: Theme.space4
            rightPadding: Theme.space4
            topPadding: Theme.space4
            bottomPadding: Theme.space4
        }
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
