pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// "/audit": who changed what, by action and range; an entry opens in full.
ShellScreen {
    id: root

    readonly property bool wide: layout !== "phone" && width >= 700

    objectName: "auditScreen"
    model: audit
    loadingRows: 5

    AuditModel {
        id: audit
        onEntryChanged: if (audit.entryId.length === 0 && detail.opened) detail.close()
    }

    GridLayout {
        Layout.fillWidth: true
        Layout.maximumWidth: 760
        columns: root.wide ? 2 : 1
        columnSpacing: Theme.space3
        rowSpacing: Theme.space3
        LmSelect {
            Layout.fillWidth: true
            label: "Aksi"
            options: audit.actionOptions
            value: audit.action
            onActivated: value => audit.chooseAction(value)
        }
        LmSelect {
            Layout.fillWidth: true
            label: "Rentang"
            options: audit.rangeOptions
            value: audit.range
            onActivated: value => audit.chooseRange(value)
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.maximumWidth: 760
        visible: audit.customRange
        spacing: Theme.space3
        LmTextField {
            id: fromField
            Layout.fillWidth: true
            label: "Dari"
            placeholder: "YYYY-MM-DD"
        }
        LmTextField {
            id: toField
            Layout.fillWidth: true
            label: "Sampai"
            placeholder: "YYYY-MM-DD"
        }
        LmButton {
            Layout.alignment: Qt.AlignBottom
            text: "Terapkan"
            onClicked: audit.apply(fromField.text, toField.text)
        }
    }

    LmStateView {
        Layout.fillWidth: true
        visible: audit.hasData && audit.empty
        kind: "empty"
        iconName: "clock-history"
        title: "Belum ada jejak"
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.maximumWidth: 760
        visible: audit.hasData && !audit.empty
        implicitHeight: rows.implicitHeight + 2 * Theme.space2
        radius: Theme.radiusLg
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        ColumnLayout {
            id: rows
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.space2
            spacing: 0
            Repeater {
                model: audit.rows
                delegate: LmListRow {
                    required property var modelData
                    Layout.fillWidth: true
                    title: modelData.actionLabel
                    subtitle: modelData.actor
                    iconName: "clock-history"
                    tone: "neutral"
                    trailingText: modelData.time
                    onClicked: {
                        audit.openEntry(modelData.id)
                        detail.open()
                    }
                }
            }
        }
    }
    Text {
        Layout.fillWidth: true
        Layout.maximumWidth: 760
        visible: audit.hasData && audit.rangeText.length > 0
        text: audit.rangeText
        font: Theme.smallFont
        color: Theme.textMuted
        horizontalAlignment: Text.AlignHCenter
    }

    AuditEntryDialog {
        id: detail
        model: audit
        wide: root.wide
    }
}
