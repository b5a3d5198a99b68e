import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Payroll
import Lumora.Payslip

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// "/payroll/{id}": a payroll manager's overview of the period (figures,
// every line, mark paid and cancel), laid out for the sidebar, the rail or
// a phone; or one line (the employee's own, or the one `employee` names).
ShellScreen {
    id: root

    readonly property bool sidebar: layout === "sidebar"
    readonly property bool phone: layout === "phone"
    // A narrow window lays the overview out as on a phone: the rail's
    // header has no room for the pill and the button, nor the column for
    // three tiles.
    readonly property bool phoneOverview: phone || width < 560
    readonly property string periodId: Router.params.periodId || "" // qmllint disable type

    objectName: "payPeriodScreen"
    model: pay
    loadingRows: 4
    title: pay.title
    badge: sidebar && pay.overview && pay.hasPeriod ? statusBadge : null
    actions: !pay.hasPeriod || phone ? null
             : pay.overview ? (phoneOverview ? null : sidebar ? sidebarActions : railActions)
             : pay.slipAllowed ? slipAction : null

    PayPeriodModel {
        id: pay
        periodId: root.periodId
        employeeId: Router.search.employee || "" // qmllint disable type
    }
    PeriodActions {
        id: changes
    }
    PaySlipSaver {
        id: slip
    }

    function saveSlip() {
        // A manager's slip of someone else leaves the viewer's role out.
        slip.save(pay.period, pay.line, pay.statusLabel, pay.compensationLabel, !pay.managerLine)
    }

    // The shell header instantiates these Components in its own Loader,
    // which in Qt 6.4 refuses bound components; without the bound pragma
    // the linter reports this file's ids as unqualified, though they
    // resolve here.
    // qmllint disable unqualified
    Component {
        id: statusBadge
        LmStatusPill {
            text: pay.statusLabel
            tone: pay.statusTone
        }
    }
    Component {
        id: sidebarActions
        RowLayout {
            spacing: Theme.space2
            LmButton {
                visible: pay.canCancel
                kind: "dangerOutline"
                text: PayrollTexts.cancelLabel(true)
                enabled: !changes.busy
                onClicked: dialogs.askCancel()
            }
            LmButton {
                visible: pay.canMarkPaid
                text: "Tandai dibayar"
                iconName: "check-lg"
                busy: changes.running === "markPaid"
                enabled: !changes.busy
                onClicked: dialogs.askMarkPaid()
            }
        }
    }
    Component {
        id: railActions
        RowLayout {
            spacing: Theme.space2
            LmStatusPill {
                text: pay.statusLabel
                tone: pay.statusTone
            }
            LmButton {
                visible: pay.canMarkPaid
                text: "Tandai dibayar"
                iconName: "check-lg"
                busy: changes.running === "markPaid"
                enabled: !changes.busy
                onClicked: dialogs.askMarkPaid()
            }
        }
    }
    Component {
        id: slipAction
        LmIconButton {
            label: slip.buttonText
            iconName: "download"
            round: true
            enabled: !slip.busy
            onClicked: root.saveSlip()
        }
    }
    // qmllint enable unqualified

    // ---- overview, sidebar and rail
    ColumnLayout {
        Layout.fillWidth: true
        visible: pay.overview && pay.hasPeriod && !root.phoneOverview
        spacing: Theme.space6

        PeriodTiles {
            Layout.fillWidth: true
            model: pay
            withHint: root.sidebar
        }
        FrozenNote {
            Layout.fillWidth: true
            visible: pay.frozen
        }
        // The table keeps its width and scrolls sideways in a narrow column.
        Flickable {
            id: linesScroll
            Layout.fillWidth: true
            Layout.preferredHeight: table.implicitHeight
            contentWidth: table.width
            contentHeight: table.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true
            PeriodLinesTable {
                id: table
                width: Math.max(linesScroll.width, root.sidebar ? 900 : 640)
                model: pay
                wide: root.sidebar
            }
        }
        LmButton {
            Layout.alignment: Qt.AlignRight
            visible: !root.sidebar && pay.canCancel
            kind: "dangerOutline"
            text: PayrollTexts.cancelLabel(false)
            enabled: !changes.busy
            onClicked: dialogs.askCancel()
        }
    }

    // ---- overview, phone
    PhoneOverview {
        Layout.fillWidth: true
        visible: pay.overview && pay.hasPeriod && root.phoneOverview
        model: pay
        busy: changes.busy
        withTitle: root.phone
        onMarkPaidRequested: dialogs.askMarkPaid()
        onCancelRequested: dialogs.askCancel()
    }

    // ---- one line
    LmStateView {
        Layout.fillWidth: true
        visible: pay.lineMissing
        iconName: "inbox"
        title: pay.lineMissingText
        actionLabel: "Kembali"
        onAction: Router.navigate("/payroll/" + root.periodId)
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.maximumWidth: 720
        Layout.alignment: Qt.AlignHCenter
        visible: !pay.overview && pay.hasLine
        spacing: Theme.space4

        // Where the header has no room for it, the slip button sits beside
        // the title (with a way back to the overview for a manager).
        RowLayout {
            Layout.fillWidth: true
            visible: root.phone
            spacing: Theme.space3
            LmIconButton {
                visible: pay.managerLine
                label: "Kembali"
                iconName: "arrow-left"
                round: true
                onClicked: Router.navigate("/payroll/" + root.periodId)
            }
            Text {
                Layout.fillWidth: true
                text: pay.title
                font: Theme.headingFont
                color: Theme.text
                elide: Text.ElideRight
            }
            LmIconButton {
                visible: pay.slipAllowed
                label: slip.buttonText
                iconName: "download"
                round: true
                enabled: !slip.busy
                onClicked: root.saveSlip()
            }
        }
        PayLineView {
            Layout.fillWidth: true
            model: pay
            onDayOpened: day => daySheet.openDay(day)
            onBonusOpened: (kind, bonus) => bonusSheet.openBonus(kind, bonus)
        }
    }

    PeriodDialogs {
        id: dialogs
        actions: changes
        periodId: root.periodId
    }
    DaySheet {
        id: daySheet
        actions: changes
        periodId: root.periodId
        employeeId: pay.line.employeeId || "" // qmllint disable type
    }
    MonthBonusSheet {
        id: bonusSheet
        actions: changes
        periodId: root.periodId
        employeeId: pay.line.employeeId || "" // qmllint disable type
        employeeName: pay.employeeName
    }
}
