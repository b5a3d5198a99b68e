import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Reports

// The owner's first row: today's "Hadir", "Telat" and "Belum", and the
// day's takings; two tiles a row, four on a wide window.
GridLayout {
    id: root

    required property HomeModel home
    readonly property bool attendance: home.widgets.length > 0 && home.shows("attendanceTiles")
    readonly property bool takings: home.widgets.length > 0 && home.shows("todayTakings")

    columns: width >= 1000 ? 4 : 2
    columnSpacing: Theme.space4
    rowSpacing: Theme.space4

    TeamTodayModel {
        id: team
        date: root.attendance ? root.home.homeDate : ""
    }
    TakingsModel {
        id: day
        date: root.takings ? root.home.homeDate : ""
    }

    LinkTile {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        visible: root.attendance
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
        visible: root.attendance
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
        visible: root.attendance
        label: "Belum"
        value: team.failed ? "—" : String(team.notYet)
        iconName: "clock"
        loading: !team.ready && !team.failed
        to: root.home.countAddress("not_yet")
    }
    LinkTile {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        visible: root.takings
        label: "Transaksi hari ini"
        value: day.totalText
        iconName: "receipt"
        loading: !day.ready && !day.failed
        to: "/transaksi"
    }
}
