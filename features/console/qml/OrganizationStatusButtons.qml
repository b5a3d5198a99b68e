import QtQuick
import Lumora.Common
import Lumora.Console

// What can happen to an organization's status: suspend an active one;
// activate or delete a suspended one.
Row {
    id: root

    required property OrganizationActions actions
    property bool isActive: true
    property string orgId: ""

    signal suspendRequested()
    signal deleteRequested()

    spacing: Theme.space2
    LmButton {
        visible: root.isActive
        text: "Tangguhkan"
        kind: "dangerOutline"
        iconName: "pause-circle"
        enabled: !root.actions.busy
        onClicked: root.suspendRequested()
    }
    LmButton {
        visible: !root.isActive
        text: "Hapus usaha"
        kind: "dangerOutline"
        iconName: "trash"
        enabled: !root.actions.busy
        onClicked: root.deleteRequested()
    }
    LmButton {
        visible: !root.isActive
        text: "Aktifkan"
        iconName: "play-circle"
        busy: root.actions.running === "activate"
        enabled: !root.actions.busy || busy
        onClicked: root.actions.activate(root.orgId)
    }
}
