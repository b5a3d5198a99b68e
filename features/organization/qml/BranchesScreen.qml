import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// "/branches": on narrow layouts the branches as rows with the
// organization's name; on wide ones the first active branch opens at once
// (its page shows the cards beside it).
ShellScreen {
    id: root

    readonly property bool wide: layout !== "phone" && width >= 900

    objectName: "branchesScreen"
    model: branches
    actions: branches.canCreate ? addAction : null

    BranchesModel {
        id: branches
        onListChanged: leave.restart()
    }
    // Leaves for the first branch once the list is in, outside the
    // screen's own construction (the router is still placing it then).
    Timer {
        id: leave
        interval: 0
        onTriggered: root.openFirst()
    }

    function openFirst() {
        if (wide && branches.hasData && branches.firstBranchId.length > 0)
            Router.replace("/branches/" + branches.firstBranchId)
    }
    onWideChanged: leave.restart()
    Component.onCompleted: leave.restart()

    // The shell header instantiates this Component in its own Loader, which
    // in Qt 6.4 refuses bound components; without the bound pragma qmllint
    // reports this file's ids as unqualified, though they resolve here.
    // qmllint disable unqualified
    Component {
        id: addAction
        LmButton {
            text: "Tambah cabang"
            iconName: "plus-lg"
            onClicked: newBranch.open()
        }
    }
    // qmllint enable unqualified

    ColumnLayout {
        Layout.fillWidth: true
        visible: !root.wide
        spacing: Theme.space4
        OrganizationNameRow {
            Layout.fillWidth: true
            model: branches
        }
        BranchList {
            Layout.fillWidth: true
            model: branches
        }
    }
    BranchCards {
        Layout.fillWidth: true
        Layout.maximumWidth: 380
        visible: root.wide
        model: branches
    }

    NewBranchDialog {
        id: newBranch
        model: branches
    }
}
