import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// "/laporan": one month of one report kind. The month and the PDF export
// sit in the header; the kind switcher heads the content. The report shown
// stays while another kind or month loads.
ShellScreen {
    id: root

    objectName: "reportsScreen"
    actions: controls

    ReportsModel {
        id: report
    }

    // The shell header instantiates this Component in its own Loader, which
    // in Qt 6.4 refuses bound components; without the bound pragma qmllint
    // reports this file's ids as unqualified, though they resolve here.
    // qmllint disable unqualified
    Component {
        id: controls
        ReportControls {
            model: report
        }
    }
    // qmllint enable unqualified

    KindSwitcher {
        Layout.fillWidth: true
        model: report
    }

    ScreenState {
        Layout.fillWidth: true
        model: report
    }

    LmCard {
        Layout.fillWidth: true
        visible: !report.ready && !report.failed
        LmSkeletonRows {
            Layout.fillWidth: true
            count: 3
        }
    }

    LmCard {
        Layout.fillWidth: true
        visible: report.empty && !report.failed
        LmStateView {
            Layout.fillWidth: true
            kind: "empty"
            iconName: "file-earmark-text"
            title: report.emptyText
            compact: true
        }
    }

    TransactionsReport {
        Layout.fillWidth: true
        visible: report.ready && !report.empty && !report.failed && report.shownKind === "transactions"
        model: report
    }

    GenericReport {
        Layout.fillWidth: true
        visible: report.ready && !report.empty && !report.failed && report.shownKind !== "transactions"
        model: report
    }
}
