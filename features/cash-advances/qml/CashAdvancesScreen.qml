
import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.CashAdvances

// "/kasbon": the staff view (figures, search and filters, the table with its
// decisions) or the own view (balance, add button, own advances).
ShellScreen {
    id: root

    objectName: "cashAdvancesScreen"
    model: list
    actions: list.canCreate && list.staffView ? addAction : null

    // Tables need room; a narrow content column shows the staff list as rows.
    readonly property bool tableFits: width >= 880

    CashAdvancesModel {
        id: list
    }
    AdvanceActions {
        id: advanceActions
    }

    // The shell header instantiates this Component in its own Loader, which
    // in Qt 6.4 refuses bound components; without the bound pragma qmllint
    // reports this file's ids as unqualified, though they resolve here.
    // qmllint disable unqualified
    Component {
        id: addAction
        LmButton {
            text: list.headerAddLabel
            iconName: "plus-lg"
            onHoveredChanged: if (hovered) Router.prefetch("/kasbon/new")
            onClicked: Router.navigate("/kasbon/new")
        }
    }
    // qmllint enable unqualified

    // ---- staff view
    AdvanceTiles {
        Layout.fillWidth: true
        visible: list.staffView && root.tableFits
        model: list
    }
    BalanceCard {
        Layout.fillWidth: true
        visible: list.staffView && !root.tableFits
        model: list
    }
    AdvanceFilterBar {
        Layout.fillWidth: true
        visible: list.staffView
        model: list
    }
    StaffAdvanceTable {
        Layout.fillWidth: true
        visible: list.staffView && root.tableFits
        model: list
        busy: advanceActions.busy
        onApproveRequested: row => dialogs.askApprove(row)
        onRejectRequested: row => dialogs.askReject(row)
        onDisburseRequested: row => dialogs.askDisburse(row)
    }
    AdvanceList {
        Layout.fillWidth: true
        visible: list.staffView && !root.tableFits
        model: list
    }

    // ---- own view: one narrow column, like a statement
    ColumnLayout {
        Layout.fillWidth: true
        Layout.maximumWidth: 720
        Layout.alignment: Qt.AlignHCenter
        visible: !list.staffView
        spacing: Theme.space6

        BalanceCard {
            Layout.fillWidth: true
            model: list
        }
        AdvanceList {
            Layout.fillWidth: true
            model: list
        }
    }

    AdvanceDialogs {
        id: dialogs
        actions: advanceActions
        rejectPlaceholder: "Alasan penolakan"
    }
}
