import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// Today at a glance: clock-in with its status, clock-out with the branch's
// work hours, and the advances still owed.
GridLayout {
    id: root

    required property EmployeeModel model
    property bool withOutstanding: true

    columns: width >= 560 ? 3 : 2
    rowSpacing: Theme.space3
    columnSpacing: Theme.space3

    LmCard {
        Layout.fillWidth: true
        visible: root.model.showsToday
        padding: Theme.space4
        spacing: Theme.space2
        Accessible.role: Accessible.Button
        Accessible.name: "Lihat absen masuk hari ini"
        objectName: "Lihat absen masuk hari ini"

        Text { text: "Masuk"; font: Theme.smallFont; color: Theme.textMuted }
        Text { text: root.model.clockIn; font: Theme.titleFont; color: Theme.text }
        LmStatusPill { text: root.model.clockInPill; tone: root.model.clockInTone }

        TapHandler {
            enabled: root.model.todayAddress.length > 0
            onTapped: Router.navigate(root.model.todayAddress)
        }
    }
    LmCard {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.model.showsToday
        padding: Theme.space4
        spacing: Theme.space2
        Accessible.role: Accessible.Button
        Accessible.name: "Lihat absen pulang hari ini"
        objectName: "Lihat absen pulang hari ini"

        Text { text: "Pulang"; font: Theme.smallFont; color: Theme.textMuted }
        Text { text: root.model.clockOut; font: Theme.titleFont; color: Theme.text }
        Text {
            visible: root.model.workHours.length > 0
            text: "Jam kerja " + root.model.workHours
            font: Theme.smallFont
            color: Theme.textMuted
        }

        TapHandler {
            enabled: root.model.todayAddress.length > 0
            onTapped: Router.navigate(root.model.todayAddress)
        }
    }
    LmTile {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.withOutstanding && root.model.showsOutstanding
        label: "Sisa kasbon"
        amount: root.model.outstanding
        caption: root.model.outstanding > 0 ? "Dipotong saat gajian" : ""
        iconName: "cash"
    }
}
