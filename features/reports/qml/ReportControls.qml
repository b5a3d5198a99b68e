import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Reports

// The header's actions: the month ("Rentang") and, for those who may, the
// PDF export of what is chosen.
RowLayout {
    id: root

    required property ReportsModel model
    // A narrow header: the month takes the room it needs and the export
    // keeps only its icon (its name stays for the screen reader).
    property bool compact: false
    readonly property bool shrinksToIcon: true

    spacing: Theme.space3

    LmSelect {
        Layout.preferredWidth: root.compact ? 160 : 180
        Layout.minimumWidth: 160
        label: ""
        placeholder: "Rentang"
        Accessible.name: "Rentang"
        objectName: "Rentang"
        options: root.model.monthOptions
        value: root.model.month
        onActivated: value => root.model.month = value
    }
    LmIconButton {
        visible: root.compact && root.model.canExport
        label: root.model.exportText
        iconName: root.model.exporting ? "hourglass-split" : "download"
        enabled: root.model.exportEnabled
        onClicked: root.model.exportPdf()
    }
    LmButton {
        visible: !root.compact && root.model.canExport
        kind: "outline"
        text: "Unduh PDF"
        iconName: "download"
        busy: root.model.exporting
        busyText: root.model.exportText
        enabled: root.model.exportEnabled
        onClicked: root.model.exportPdf()
    }
}
