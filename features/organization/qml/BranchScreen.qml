import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// "/branches/{id}": the branch page; on wide layouts the branch cards stay
// beside it, this one marked.
ShellScreen {
    id: root

    readonly property bool wide: layout !== "phone" && width >= 900

    objectName: "branchScreen"
    title: page.model.title
    model: page.model
    loadingRows: 5
    actions: root.wide && branches.canCreate ? addAction : null

    BranchesModel {
        id: branches
    }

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

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space6

        BranchCards {
            Layout.preferredWidth: 340
            Layout.alignment: Qt.AlignTop
            visible: root.wide
            model: branches
            selectedId: page.branchId
        }
        BranchPage {
            id: page
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            branchId: Router.params.branchId || "" // qmllint disable type
        }
    }

    NewBranchDialog {
        id: newBranch
        model: branches
    }
}
