import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Payroll

// The three figures above a period's lines; the sidebar adds how many
// employees the total covers.
RowLayout {
    id: root

    required property PayPeriodModel model
    property bool withHint: false

    spacing: Theme.space4

    LmTile {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        label: "Total gaji bersih"
        value: root.model.totalText
        caption: root.withHint ? root.model.lineCount + " karyawan" : ""
        iconName: "wallet2"
    }
    LmTile {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        label: "Karyawan"
        value: String(root.model.lineCount)
        iconName: "people"
    }
    LmTile {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        label: "Periode"
        value: root.model.rangeText
        valuePixelSize: Theme.fontBodyLarge
        iconName: "calendar3"
    }
}
