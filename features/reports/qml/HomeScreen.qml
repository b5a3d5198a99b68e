import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Attendance
import Lumora.Reports

// "/": the home screen, put together for the viewer's role and the layout.
// Each widget reads its own data, so one that fails leaves the rest; a
// widget the viewer does not get is not made at all, and fetches nothing.
ShellScreen {
    id: root

    // Reading the list makes every binding that asks follow its changes
    // (a resized window, another layout).
    function shows(key: string): bool {
        return homeModel.widgets.length > 0 && homeModel.shows(key)
    }

    objectName: "homeScreen"
    title: homeModel.sidebar ? "" : homeModel.railTitle
    subtitle: homeModel.sidebar ? "" : homeModel.railDate

    HomeModel {
        id: homeModel
        layout: root.layout
        windowWidth: root.Window.width
        windowHeight: root.Window.height
    }

    // The widgets' Loaders make their components here, but Qt 6.4 refuses
    // bound components inside a routed screen's content; without the bound
    // pragma qmllint reports this file's ids as unqualified, though they
    // resolve here.
    // qmllint disable unqualified
    // ---- the viewer's own attendance (every layout but the owner's)
    AttendanceHomeCard {
        Layout.fillWidth: true
        visible: root.shows("attendanceCard") && model.offered
        desktop: homeModel.sidebar
    }

    // ---- owner, sidebar
    Loader {
        Layout.fillWidth: true
        active: homeModel.sidebar && (root.shows("attendanceTiles") || root.shows("todayTakings"))
        visible: active
        sourceComponent: OwnerTiles {
            home: homeModel
        }
    }
    RowLayout {
        Layout.fillWidth: true
        visible: homeModel.sidebar && homeModel.roleKind === "admin"
        spacing: Theme.space6
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: Theme.space6
            Loader {
                Layout.fillWidth: true
                active: homeModel.sidebar && root.shows("needAction")
                visible: active
                sourceComponent: NeedActionCard {}
            }
            Loader {
                Layout.fillWidth: true
                active: homeModel.sidebar && root.shows("weekRevenue")
                visible: active
                sourceComponent: WeekRevenueCard {
                    home: homeModel
                }
            }
        }
        ColumnLayout {
            Layout.preferredWidth: 360
            Layout.maximumWidth: 360
            Layout.alignment: Qt.AlignTop
            spacing: Theme.space6
            Loader {
                Layout.fillWidth: true
                active: homeModel.sidebar && root.shows("monthSummary")
                visible: active && item !== null && (item as MonthSummaryCard).shown
                sourceComponent: MonthSummaryCard {
                    home: homeModel
                }
            }
            Loader {
                Layout.fillWidth: true
                active: homeModel.sidebar && root.shows("payrollCard")
                visible: active && item !== null && (item as PayrollCard).shown
                sourceComponent: PayrollCard {
                    home: homeModel
                }
            }
            Loader {
                Layout.fillWidth: true
                active: homeModel.sidebar && root.shows("notYetList")
                visible: active
                sourceComponent: NotYetCard {
                    home: homeModel
                }
            }
        }
    }

    // ---- supervisor, sidebar
    Loader {
        Layout.fillWidth: true
        active: root.shows("supervisorTiles")
        visible: active
        sourceComponent: SupervisorTiles {
            home: homeModel
        }
    }
    Loader {
        Layout.fillWidth: true
        active: root.shows("needActionTiles")
        visible: active && item !== null && (item as NeedActionTiles).shown
        sourceComponent: NeedActionTiles {}
    }
    Loader {
        Layout.fillWidth: true
        active: root.shows("staffToday")
        visible: active
        sourceComponent: StaffTodayCard {
            home: homeModel
        }
    }

    // ---- owner and supervisor, rail
    RowLayout {
        Layout.fillWidth: true
        visible: !homeModel.sidebar && (root.shows("attendanceBoard") || root.shows("needAction"))
        spacing: Theme.space5
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: Theme.space5
            Loader {
                Layout.fillWidth: true
                active: !homeModel.sidebar && root.shows("attendanceBoard")
                visible: active && item !== null && (item as AttendanceBoard).shown
                sourceComponent: AttendanceBoard {
                    home: homeModel
                    heading: homeModel.roleKind === "supervisor" ? "Tim hari ini" : "Absen hari ini"
                }
            }
            Loader {
                Layout.fillWidth: true
                active: !homeModel.sidebar && root.shows("needAction")
                visible: active
                sourceComponent: NeedActionCard {}
            }
            // A portrait rail keeps one column.
            Loader {
                Layout.fillWidth: true
                active: !homeModel.sidebar && !homeModel.wideRail && root.shows("monthSummary")
                visible: active && item !== null && (item as MonthSummaryCard).shown
                sourceComponent: MonthSummaryCard {
                    home: homeModel
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: !homeModel.sidebar && !homeModel.wideRail && (root.shows("payrollCard") || root.shows("transactionsToday"))
                spacing: Theme.space4
                Loader {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    active: !homeModel.sidebar && !homeModel.wideRail && root.shows("payrollCard")
                    visible: active && item !== null && (item as PayrollCard).shown
                    sourceComponent: PayrollCard {
                        home: homeModel
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    active: root.shows("transactionsToday")
                    visible: active
                    sourceComponent: TransactionsTodayCard {
                        home: homeModel
                    }
                }
            }
        }
        ColumnLayout {
            Layout.preferredWidth: 380
            Layout.maximumWidth: 380
            Layout.alignment: Qt.AlignTop
            visible: !homeModel.sidebar && homeModel.wideRail && (root.shows("payrollCard") || root.shows("monthSummary"))
            spacing: Theme.space5
            Loader {
                Layout.fillWidth: true
                active: !homeModel.sidebar && homeModel.wideRail && root.shows("payrollCard")
                visible: active && item !== null && (item as PayrollCard).shown
                sourceComponent: PayrollCard {
                    home: homeModel
                }
            }
            Loader {
                Layout.fillWidth: true
                active: !homeModel.sidebar && homeModel.wideRail && root.shows("monthSummary")
                visible: active && item !== null && (item as MonthSummaryCard).shown
                sourceComponent: MonthSummaryCard {
                    home: homeModel
                }
            }
        }
    }

    // ---- cashier
    Loader {
        Layout.fillWidth: true
        active: root.shows("tillCard")
        visible: active
        sourceComponent: TillCard {
            home: homeModel
        }
    }
    Loader {
        Layout.fillWidth: true
        active: root.shows("pendingJobs")
        visible: active
        sourceComponent: PendingJobsRow {}
    }

    // ---- employee
    Loader {
        Layout.fillWidth: true
        active: homeModel.sidebar && root.shows("payTiles")
        visible: active && item !== null && (item as PayTiles).shown
        sourceComponent: PayTiles {
            home: homeModel
        }
    }
    RowLayout {
        Layout.fillWidth: true
        visible: homeModel.sidebar && (root.shows("attendanceHistory") || root.shows("todayJobs") || root.shows("slipCard"))
        spacing: Theme.space6
        Loader {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            active: homeModel.sidebar && root.shows("attendanceHistory")
            visible: active
            sourceComponent: HistoryCard {}
        }
        ColumnLayout {
            Layout.preferredWidth: 380
            Layout.maximumWidth: 380
            Layout.fillWidth: !root.shows("attendanceHistory")
            Layout.alignment: Qt.AlignTop
            spacing: Theme.space6
            Loader {
                Layout.fillWidth: true
                active: homeModel.sidebar && root.shows("todayJobs")
                visible: active
                sourceComponent: TodayJobsCard {
                    home: homeModel
                }
            }
            Loader {
                Layout.fillWidth: true
                active: homeModel.sidebar && root.shows("slipCard")
                visible: active && item !== null && (item as SlipCard).shown
                sourceComponent: SlipCard {}
            }
        }
    }
    Loader {
        Layout.fillWidth: true
        active: !homeModel.sidebar && root.shows("todayJobs")
        visible: active
        sourceComponent: TodayJobsCard {
            home: homeModel
        }
    }
    Loader {
        Layout.fillWidth: true
        active: !homeModel.sidebar && root.shows("payTiles")
        visible: active && item !== null && (item as PayTiles).shown
        sourceComponent: PayTiles {
            home: homeModel
        }
    }
    // qmllint enable unqualified
}
