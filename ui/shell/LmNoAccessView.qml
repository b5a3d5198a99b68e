import QtQuick
import Lumora.Shell

// For a screen the role may not use (e.g. a create screen): the permission
// state with the given message and a way back.
LmStateView {
    id: root

    property string message: ""
    property string backTo: "/"

    kind: "permission"
    title: message
    actionLabel: "Kembali"
    actionKind: "outline"
    onAction: Router.navigate(backTo)
}
