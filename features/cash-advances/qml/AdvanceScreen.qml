
import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.CashAdvances

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// "/kasbon/{id}": the advance, its ledger and details, and what the viewer
// may do with it. While it loads, a cached list row stands in (no actions,
// ledger still loading).
ShellScreen {
    id: root

    objectName: "advanceScreen"
    model: advance
    loadingRows: 3
    actions: advance.hasAdvance && (advance.barButtons.length > 0 || advance.moreActions.length > 0)
             ? actionBar : null

    AdvanceModel {
        id: advance
        advanceId: Router.params.advanceId || "" // qmllint disable type
    }
    AdvanceActions {
        id: advanceActions
    }

    // The shell header instantiates this Component in its own Loader, which
    // in Qt 6.4 refuses bound components; without the bound pragma qmllint
    // reports this file's ids as unqualified, though they resolve here.
    // qmllint disable unqualified
    Component {
        id: actionBar
        AdvanceActionBar {
            model: advance
            busy: advanceActions.busy
            running: advanceActions.running
            onTriggered: key => root.act(key)
            onMoreRequested: moreSheet.open()
        }
    }
    // qmllint enable unqualified

    function act(key) {
        switch (key) {
        case "approve":
            advanceActions.approve(advance.advanceId)
            break
        case "disburse":
            advanceActions.disburse(advance.advanceId)
            break
        case "reject":
            dialogs.askReject({ id: advance.advanceId })
            break
        case "cancel":
            dialogs.askCancel(advance.advanceId)
            break
        case "recordPayment":
            dialogs.askPayment(advance.advanceId)
            break
        case "payAll":
            dialogs.askPayAll(advance.advanceId, advance.advance.employeeId, advance.payAllTitle) // qmllint disable type
            break
        }
    }

    AdvanceHeadCard {
        Layout.fillWidth: true
        visible: advance.hasAdvance
        model: advance
    }
    LedgerCard {
        Layout.fillWidth: true
        visible: advance.hasAdvance && advance.disbursed
        model: advance
    }
    DetailRowsCard {
        Layout.fillWidth: true
        visible: advance.hasAdvance
        model: advance
    }

    AdvanceDialogs {
        id: dialogs
        actions: advanceActions
    }
    MoreActionsSheet {
        id: moreSheet
        model: advance
        onTriggered: key => root.act(key)
    }
}
