import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Payslip
import Lumora.Reports

// "Slip {month}": the newest period whose slip may be kept, its net, and
// the button that saves the slip.
LmCard {
    id: root

    objectName: "slipCard"
    readonly property bool shown: pay.slipShown
    readonly property PaySlipSaver slip: PaySlipSaver {}

    visible: shown
    spacing: Theme.space3

    PayHomeModel {
        id: pay
    }

    LmListRow {
        Layout.fillWidth: true
        title: pay.slipTitle
        subtitle: pay.slipStatusLabel
        iconName: "wallet2"
        trailingText: pay.slipNet
        onClicked: Router.navigate(pay.slipAddress)
    }
    LmButton {
        Layout.alignment: Qt.AlignLeft
        kind: "outline"
        size: "sm"
        text: "Simpan slip"
        iconName: "download"
        busy: root.slip.busy
        busyText: root.slip.buttonText
        enabled: !root.slip.busy
        onClicked: root.slip.save(pay.slipPeriod, pay.slipLine, pay.slipStatusLabel, pay.slipCompensationLabel, true)
    }
}
