import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Attendance

// "/attendance", "Absen". Reviewers switch between "Tim" (the review desk,
// shown first) and "Saya" (their own day and history); everybody else sees
// only their own.
ShellScreen {
    id: root

    property string view: desk.teamViewOffered ? "team" : "own"
    // Where the header has no room for the switch, it heads the body.
    readonly property bool switchInBody: width < 600

    objectName: "attendanceScreen"
    actions: desk.teamViewOffered && !switchInBody ? viewSwitch : null

    ReviewDeskModel {
        id: desk
    }

    // The header instantiates this switch outside this file's context, and
    // Qt 6.4 refuses to do that with a bound component, so the file is not
    // bound; root is this file's own id.
    // qmllint disable unqualified
    Component {
        id: viewSwitch
        LmSegmented {
            label: "Tampilan absen"
            options: [{ value: "own", label: "Saya" }, { value: "team", label: "Tim" }]
            value: root.view
            onActivated: value => root.view = value
        }
    }
    // qmllint enable unqualified

    Loader {
        active: desk.teamViewOffered && root.switchInBody
        visible: active
        sourceComponent: viewSwitch
    }

    ReviewDesk {
        Layout.fillWidth: true
        visible: root.view === "team"
        desk: desk
    }

    Loader {
        Layout.fillWidth: true
        visible: root.view === "own"
        active: root.view === "own"
        sourceComponent: ColumnLayout {
            spacing: Theme.space6
            OwnAttendanceModel {
                id: own
            }
            QueueCards {
                Layout.fillWidth: true
                model: own
            }
            PermissionCard {
                Layout.fillWidth: true
                visible: own.permissionCardShown
                model: own
            }
            TodayCard {
                Layout.fillWidth: true
                visible: !own.permissionCardShown
                model: own
            }
            OwnHistory {
                Layout.fillWidth: true
                visible: !own.permissionCardShown
                model: own
            }
            SelfieCamera {
                model: own
            }
            SavedDialog {
                model: own
            }
        }
    }
}
