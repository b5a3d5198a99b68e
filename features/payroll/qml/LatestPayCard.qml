import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Payroll
import Lumora.Payslip

// The employee's latest pay: month, status, the net in large figures, when
// it was paid, the breakdown in short form and the pay slip.
LmCard {
    id: root

    required property PayrollModel model
    required property PaySlipSaver slip

    objectName: "latestPay"

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space3
        Text {
            Layout.fillWidth: true
            text: root.model.latest.title || "" // qmllint disable type
            font: Theme.titleFont
            color: Theme.text
            elide: Text.ElideRight
        }
        LmStatusPill {
            text: root.model.latest.statusLabel || "" // qmllint disable type
            tone: root.model.latest.statusTone || "neutral" // qmllint disable type
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space1
        Text {
            text: "Gaji bersih"
            font: Theme.labelFont
            color: Theme.textMuted
        }
        MoneyText {
            objectName: "latestNet"
            amount: root.model.latest.net || 0 // qmllint disable type
            pixelSize: Theme.fontFigure
            weight: Theme.weightBold
        }
        Text {
            visible: text.length > 0
            text: root.model.latest.paidText || "" // qmllint disable type
            font: Theme.smallFont
            color: Theme.successText
        }
    }
    LmDivider {
        Layout.fillWidth: true
    }
    BreakdownRows {
        Layout.fillWidth: true
        rows: root.model.latestBreakdown
    }
    LmButton {
        Layout.fillWidth: true
        visible: root.model.latest.slipAllowed === true // qmllint disable type
        text: root.slip.buttonText
        iconName: "download"
        busy: root.slip.busy
        busyText: root.slip.buttonText
        onClicked: root.slip.save(root.model.latestPeriod, root.model.latestLine,
                                  root.model.latest.statusLabel, // qmllint disable type
                                  root.model.compensationLabel, true)
    }
}
