pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Console

// What an operator may do to one account, each with its explanation; the
// ones that need it ask first. Every button waits while any action runs.
ColumnLayout {
    id: root

    required property UserActions actions
    // A userRow map of the account.
    property var account: ({})
    property bool detailPage: false
    readonly property var items: root.account && root.account.userId
                                 ? root.actions.itemsFor(root.account, root.detailPage) : []
    property var asking: ({})

    spacing: Theme.space3

    function ask(item) {
        if (!item.confirm) {
            root.actions.run(item.key, root.account.userId)
            return
        }
        root.asking = item
        confirmDialog.open()
    }

    Connections {
        target: root.actions
        function onSucceeded() {
            if (confirmDialog.visible)
                confirmDialog.close()
        }
    }

    Text {
        Layout.fillWidth: true
        visible: root.account && root.account.self === true
        text: root.actions.ownAccountNote
        font: Theme.smallFont
        color: Theme.textMuted
        wrapMode: Text.Wrap
    }

    Repeater {
        model: root.items
        RowLayout {
            id: entry
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: Theme.space3
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: entry.modelData.title
                    font: Theme.bodyStrongFont
                    color: entry.modelData.danger ? Theme.dangerText : Theme.text
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: entry.modelData.text
                    font: Theme.smallFont
                    color: Theme.textMuted
                    wrapMode: Text.Wrap
                }
            }
            LmButton {
                Layout.alignment: Qt.AlignVCenter
                text: entry.modelData.button
                kind: entry.modelData.danger ? "danger" : "outline"
                size: "sm"
                enabled: entry.modelData.enabled && !root.actions.busy
                busy: !entry.modelData.confirm && root.actions.running === entry.modelData.key
                onClicked: root.ask(entry.modelData)
            }
        }
    }

    LmConfirmDialog {
        id: confirmDialog
        title: root.asking.confirm ? root.asking.confirm.title : ""
        text: root.asking.confirm ? root.asking.confirm.text : ""
        // Never a nameless button, even before an action has been chosen.
        confirmText: root.asking.confirm ? root.asking.confirm.confirmText : "Lanjutkan"
        danger: root.asking.confirm ? root.asking.confirm.danger : false
        busy: root.actions.busy
        onConfirmed: root.actions.run(root.asking.key, root.account.userId)
    }
}
