import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// "Tim hari ini": today's records of the team, one row each.
ColumnLayout {
    id: root

    required property HomeModel home

    spacing: Theme.space3

    TeamTodayModel {
        id: team
        date: root.home.homeDate
    }

    LmSectionHeader {
        Layout.fillWidth: true
        title: "Tim hari ini"
        actions: LmRouteLink {
            visible: root.home.staffPath.length > 0
            text: "Lihat semua"
            to: root.home.staffPath
        }
    }
    LmCard {
        Layout.fillWidth: true
        visible: !team.ready
        Text {
            Layout.fillWidth: true
            text: team.failed ? team.errorText : "Memuat…"
            font: Theme.bodyFont
            color: team.failed ? Theme.dangerText : Theme.textSubtle
            wrapMode: Text.Wrap
        }
    }
    Flickable {
        id: scroller
        Layout.fillWidth: true
        visible: team.ready
        implicitHeight: table.implicitHeight
        contentWidth: table.width
        contentHeight: table.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        clip: true
        LmTable {
            id: table
            width: Math.max(640, scroller.width)
            label: "Tim hari ini"
            rows: team.records
            clickable: true
            emptyText: "Belum ada absensi hari ini."
            columns: [
                { title: "Nama", role: "name", kind: "strong" },
                { title: "Cabang", role: "branch" },
                { title: "Masuk", role: "clockIn", width: 100 },
                { title: "Status", role: "status", toneRole: "tone", kind: "pill", width: 150 }
            ]
            onRowClicked: (index, row) => {
                if (row.address.length > 0)
                    Router.navigate(row.address)
            }
        }
    }
}
