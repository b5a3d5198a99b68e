import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Reports

// The supervisor's first row: the branch clock of the last answer, then,
// with the whole team in view, today's "Hadir", "Telat" and "Belum".
GridLayout {
    id: root

    required property HomeModel home

    columns: width >= 900 ? 4 : 2
    columnSpacing: Theme.space4
    rowSpacing: Theme.space4

    TeamTodayModel {
        id: team
        date: root.home.viewAll ? root.home.homeDate : ""
    }

    LmTile {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        label: "Waktu cabang"
        value: root.home.branchTime
        iconName: "clock"
    }
    LinkTile {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        visible: root.home.viewAll
        label: "Hadir"
        value: team.failed ? "—" : team.presentText
        tone: "success"
        iconName: "check-circle-fill"
        loading: !team.ready && !team.failed
        to: root.home.countAddress("present")
    }
    LinkTile {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        visible: root.home.viewAll
        label: "Telat"
        value: team.failed ? "—" : String(team.late)
        tone: "warning"
        iconName: "hourglass-split"
        loading: !team.ready && !team.failed
        to: root.home.countAddress("late")
    }
    LinkTile {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        visible: root.home.viewAll
        label: "Belum"
        value: team.failed ? "—" : String(team.notYet)
        tone: "danger"
        iconName: "exclamation-circle-fill"
        loading: !team.ready && !team.failed
        to: root.home.countAddress("not_yet")
    }
}
