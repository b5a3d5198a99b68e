import QtQuick
import Lumora.Common
import Lumora.CashAdvances

// "Tolak", "Setujui" and "Cairkan" of one table row, as its advance allows.
Row {
    id: root

    // A removed row's model object goes away before its delegate does, so
    // reads of it are optional.
    property var advance: ({})

    signal approve()
    signal reject()
    signal disburse()

    spacing: Theme.space2
    layoutDirection: Qt.RightToLeft

    LmButton {
        visible: root.advance?.canApprove === true
        size: "sm"
        text: AdvanceTexts.action("approve")
        onClicked: root.approve()
    }
    LmButton {
        visible: root.advance?.canDisburse === true
        size: "sm"
        text: AdvanceTexts.action("disburse")
        onClicked: root.disburse()
    }
    LmButton {
        visible: root.advance?.canReject === true
        size: "sm"
        kind: "outline"
        text: AdvanceTexts.action("reject")
        onClicked: root.reject()
    }
}
