pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Payroll

// A period on a phone: month and status, the total with its reach, the
// lines as rows, then the buttons stacked.
ColumnLayout {
    id: root

    required property PayPeriodModel model
    property bool busy: false
    // false where a header above already names the month: the pill alone.
    property bool withTitle: true

    signal markPaidRequested()
    signal cancelRequested()

    spacing: Theme.space4

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space3
        Text {
            Layout.fillWidth: true
            visible: root.withTitle
            text: root.model.monthTitle
            font: Theme.headingFont
            color: Theme.text
            elide: Text.ElideRight
        }
        LmStatusPill {
            text: root.model.statusLabel
            tone: root.model.statusTone
        }
        Item {
            Layout.fillWidth: true
            visible: !root.withTitle
        }
    }
    LmCard {
        Layout.fillWidth: true
        spacing: Theme.space2
        Text {
            text: "Total gaji bersih"
            font: Theme.labelFont
            color: Theme.textMuted
        }
        Text {
            text: root.model.totalText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontDisplay
            font.weight: Theme.weightBold
            color: Theme.text
        }
        Text {
            Layout.fillWidth: true
            text: root.model.lineCount + " karyawan · " + root.model.rangeText
            font: Theme.smallFont
            color: Theme.textSubtle
            wrapMode: Text.Wrap
        }
        FrozenNote {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space2
            visible: root.model.frozen
        }
    }
    LmCard {
        Layout.fillWidth: true
        padding: Theme.space2
        spacing: 0
        Text {
            Layout.fillWidth: true
            Layout.margins: Theme.space4
            visible: lineRows.count === 0
            text: "Belum ada gaji."
            font: Theme.bodyFont
            color: Theme.textSubtle
            horizontalAlignment: Text.AlignHCenter
        }
        Repeater {
            id: lineRows
            model: root.model.lines
            delegate: LmListRow {
                id: lineRow
                required property string name
                required property string lineSubtitle
                required property string address
                required property var net
                Layout.fillWidth: true
                // A narrow row gives the avatar's room to the name.
                avatarName: width < 300 ? "" : lineRow.name
                title: lineRow.name
                subtitle: lineRow.lineSubtitle
                showChevron: false
                onClicked: Router.navigate(lineRow.address)
                trailing: MoneyText {
                    amount: lineRow.net || 0
                    weight: Theme.weightSemiBold
                }
            }
        }
    }
    LmButton {
        Layout.fillWidth: true
        visible: root.model.canMarkPaid
        text: "Tandai dibayar"
        iconName: "check-lg"
        busy: root.busy
        onClicked: root.markPaidRequested()
    }
    LmButton {
        Layout.fillWidth: true
        visible: root.model.canCancel
        kind: "dangerOutline"
        text: PayrollTexts.cancelLabel(false)
        enabled: !root.busy
        onClicked: root.cancelRequested()
    }
}
