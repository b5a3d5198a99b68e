import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Reports

// The header's actions: the month ("Rentang") and, for those who may, the
// PDF export of what is chosen.
RowLayout {
    id: root

    required property ReportsModel model

    spacing: Theme.space3

    LmSelect {
        Layout.preferredWidth: 180
        Layout.minimumWidth: 160
        label: ""
        placeholder: "Rentang"
        Accessible.name: "Rentang"
        objectName: "Rentang"
        options: root.model.monthOptions
        value: root.model.month
        onActivated: value => root.model.month = value
    }
    LmButton {
        visible: root.model.canExport
        kind: "outline"
        text: "Unduh PDF"
        iconName: "download"
        busy: root.model.exporting
        busyText: root.model.exportText
        enabled: root.model.exportEnabled
        onClicked: root.model.exportPdf()
    }
}
