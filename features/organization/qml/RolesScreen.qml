import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// "/roles": every role; with role.manage a new one can be made.
ShellScreen {
    id: root

    objectName: "rolesScreen"
    model: roles
    actions: roles.canManage ? createAction : null

    RolesModel {
        id: roles
    }

    // The shell header instantiates this Component in its own Loader, which
    // in Qt 6.4 refuses bound components; the ids resolve in this file.
    // qmllint disable unqualified
    Component {
        id: createAction
        LmButton {
            text: "Buat peran"
            iconName: "plus-lg"
            onClicked: newRole.open()
        }
    }
    // qmllint enable unqualified

    RoleRows {
        Layout.fillWidth: true
        Layout.maximumWidth: 720
        model: roles
    }

    NewRoleDialog {
        id: newRole
        model: roles
    }
}
