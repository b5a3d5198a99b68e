import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.CashAdvances

// "Cari karyawan" beside the "Saring kasbon" switch of the staff view.
RowLayout {
    id: root

    required property CashAdvancesModel model

    spacing: Theme.space3

    LmTextField {
        Layout.fillWidth: true
        Layout.maximumWidth: 360
        placeholder: "Cari karyawan"
        iconName: "search"
        text: root.model.search
        onTextEdited: root.model.search = text
    }
    Item {
        Layout.fillWidth: true
    }
    LmSegmented {
        label: "Saring kasbon"
        options: root.model.filterOptions
        value: root.model.filter
        onActivated: value => root.model.filter = value
    }
}
