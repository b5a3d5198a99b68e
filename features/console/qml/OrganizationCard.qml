import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Console

// One organization on a narrow window: the table row's facts stacked.
T.AbstractButton {
    id: root

    required property var row
    property bool selectionLocked: false

    signal toggleSelected()
    signal openDetail()

    objectName: "org-" + row.name
    Accessible.role: Accessible.Button
    Accessible.name: row.name
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: Theme.space4
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Keys.onSpacePressed: event => {
        root.toggleSelected()
        event.accepted = true
    }
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    background: Rectangle {
        radius: Theme.radiusLg
        color: root.row.selected ? Theme.toneSoft("primary") : root.hovered ? Theme.surfaceHover : Theme.surface
        border.width: 1
        border.color: root.row.selected ? Theme.primary : Theme.border
        LmFocusRing { shown: root.visualFocus; controlRadius: Theme.radiusLg }
    }
    contentItem: ColumnLayout {
        spacing: Theme.space3
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            SelectBox {
                label: "Pilih " + root.row.name
                enabled: !root.selectionLocked
                checked: root.row.selected
                onToggled: root.toggleSelected()
            }
            OrgMonogram { name: root.row.name }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    text: root.row.name
                    font: Theme.bodyStrongFont
                    color: Theme.text
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: root.row.planSegment
                    font: Theme.captionFont
                    color: Theme.textMuted
                    elide: Text.ElideRight
                }
            }
            LmIconButton {
                label: "Buka detail " + root.row.name
                iconName: "arrow-right"
                onClicked: root.openDetail()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space4
            UsageMeter {
                Layout.fillWidth: true
                title: "Karyawan"
                used: root.row.employees.used
                limit: root.row.employees.limit
                percent: root.row.employees.percent
                level: root.row.employees.level
            }
            UsageMeter {
                Layout.fillWidth: true
                title: "Cabang"
                used: root.row.branches.used
                limit: root.row.branches.limit
                percent: root.row.branches.percent
                level: root.row.branches.level
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.space4
            LmStatusPill {
                text: root.row.statusLabel
                tone: root.row.statusTone
            }
            Text {
                text: root.row.members + " anggota"
                font: Theme.smallFont
                color: Theme.textMuted
            }
            LastActiveLabel {
                text: root.row.lastActiveText
                dot: root.row.lastActiveDot
                muted: root.row.lastActiveMuted
            }
            Text {
                text: "Dibuat " + root.row.createdText
                font: Theme.smallFont
                color: Theme.textMuted
            }
        }
    }
}
