import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// One employee: header with the actions, today's tiles, his data, the pay
// scheme and its history, the month and his login. `kind` is where it is
// drawn: "page" (the wide full page), "split" (beside the team list) or
// "phone".
ColumnLayout {
    id: root

    property alias employeeId: employee.employeeId
    property alias readOnly: employee.readOnly
    property string kind: "page"
    // Draws its own load state (beside the list); a full page leaves that
    // to its ShellScreen.
    property bool ownState: false
    readonly property EmployeeModel model: employee
    readonly property bool phone: kind === "phone"

    spacing: Theme.space5

    EmployeeModel {
        id: employee
    }
    EmployeeActions {
        id: employeeActions
    }

    ScreenState {
        Layout.fillWidth: true
        model: root.ownState ? employee : null
        loadingRows: 5
    }
    EmployeeHeader {
        Layout.fillWidth: true
        visible: employee.hasEmployee
        model: employee
        busy: employeeActions.busy
        running: employeeActions.running
        onEditRequested: dialogs.edit()
        onDisableRequested: dialogs.askDisable()
        onEnableRequested: employeeActions.enable(employee.employeeId)
    }
    TodayTiles {
        Layout.fillWidth: true
        visible: employee.hasEmployee && root.kind !== "page"
                 && (employee.showsToday || (!root.phone && employee.showsOutstanding))
        model: employee
        withOutstanding: !root.phone
    }
    LmCard {
        Layout.fillWidth: true
        visible: employee.hasEmployee
        title: root.phone ? "" : "Data karyawan"
        LabelledRows {
            Layout.fillWidth: true
            rows: employee.dataRows
        }
    }
    SchemeCard {
        Layout.fillWidth: true
        visible: employee.hasEmployee
        model: employee
        wide: !root.phone
    }
    HistoryCard {
        Layout.fillWidth: true
        visible: employee.hasEmployee && !root.phone
        model: employee
    }
    LmButton {
        visible: employee.hasEmployee && root.phone && employee.history.length > 0
        text: "Riwayat"
        kind: "outline"
        iconName: "clock-history"
        onClicked: historySheet.open()
    }
    LmCard {
        Layout.fillWidth: true
        visible: employee.hasEmployee && !root.phone && employee.showsMonthReport
        title: employee.monthTitle
        Text {
            Layout.fillWidth: true
            text: "Ringkasan hadir, telat dan pekerjaan bulan ini belum tersedia."
            font: Theme.bodyFont
            color: Theme.textMuted
            wrapMode: Text.Wrap
        }
        LmTile {
            Layout.fillWidth: true
            visible: employee.showsOutstanding && root.kind === "page"
            label: "Sisa kasbon"
            amount: employee.outstanding
            caption: employee.outstanding > 0 ? "Dipotong saat gajian" : ""
            iconName: "cash"
        }
    }
    LoginCard {
        Layout.fillWidth: true
        visible: employee.hasEmployee
        model: employee
        wide: !root.phone
        busy: employeeActions.busy
        onCreateRequested: dialogs.askCreateLogin()
        onDeleteRequested: dialogs.askDeleteLogin()
    }

    HistorySheet {
        id: historySheet
        model: employee
    }
    EmployeeDialogs {
        id: dialogs
        model: employee
        actions: employeeActions
    }
}
