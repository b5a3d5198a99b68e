import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// "Riwayat absen": the viewer's latest seven days.
LmCard {
    id: root

    title: "Riwayat absen"
    objectName: "attendanceHistory"

    actions: LmRouteLink {
        text: "Semua"
        to: "/attendance"
    }

    HomeListsModel {
        id: history
        list: "history"
    }

    Text {
        Layout.fillWidth: true
        visible: !history.ready
        text: history.failed ? history.errorText : "Memuat…"
        font: Theme.bodyFont
        color: history.failed ? Theme.dangerText : Theme.textSubtle
        wrapMode: Text.Wrap
    }
    Flickable {
        id: scroller
        Layout.fillWidth: true
        visible: history.ready
        implicitHeight: table.implicitHeight
        contentWidth: table.width
        contentHeight: table.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        clip: true
        LmTable {
            id: table
            width: Math.max(480, scroller.width)
            label: "Riwayat absen"
            rows: history.rows
            clickable: true
            emptyText: "Belum ada riwayat absen."
            columns: [
                { title: "Tanggal", role: "day", kind: "strong" },
                { title: "Masuk", role: "clockIn", width: 100 },
                { title: "Pulang", role: "clockOut", kind: "muted", width: 100 },
                { title: "Status", role: "status", toneRole: "tone", kind: "pill", width: 150 }
            ]
            onRowClicked: (index, row) => Router.navigate(row.address)
        }
    }
}
