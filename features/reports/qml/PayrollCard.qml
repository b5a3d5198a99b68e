import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// "Gaji {month}": the current month's pay period with its status and the
// way to it; absent while the month has no live period.
LmCard {
    id: root

    required property HomeModel home

    objectName: "payrollCard"
    readonly property bool shown: pay.periodShown

    visible: shown
    spacing: Theme.space3

    PayHomeModel {
        id: pay
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space3
        Text {
            Layout.fillWidth: true
            text: pay.periodHeading
            font: Theme.titleFont
            color: Theme.text
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        LmStatusPill {
            text: pay.periodStatus
            tone: pay.periodTone
        }
    }
    LmButton {
        Layout.fillWidth: true
        kind: "outline"
        text: root.home.sidebar ? "Lihat gaji" : "Buka gaji"
        iconName: "wallet2"
        onClicked: Router.navigate(pay.periodAddress)
    }
}
