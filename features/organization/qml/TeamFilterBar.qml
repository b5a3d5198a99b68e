import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// "Cari nama" and, when the viewer sees today's attendance or reviews it,
// the "Saring tim" chips. A chip of today's states is kept in the address.
GridLayout {
    id: root

    required property EmployeesModel model
    property bool stacked: false

    columns: stacked ? 1 : 3
    rowSpacing: Theme.space3
    columnSpacing: Theme.space3

    LmTextField {
        Layout.fillWidth: true
        Layout.maximumWidth: root.stacked ? -1 : 320
        placeholder: "Cari nama"
        iconName: "search"
        text: root.model.search
        onTextEdited: root.model.search = text
    }
    Item {
        Layout.fillWidth: true
        visible: !root.stacked
    }
    Flickable {
        Layout.fillWidth: root.stacked
        Layout.preferredWidth: chips.implicitWidth
        Layout.preferredHeight: chips.implicitHeight
        visible: root.model.filterChips.length > 0
        contentWidth: chips.implicitWidth
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        LmSegmented {
            id: chips
            label: "Saring tim"
            options: root.model.filterChips
            value: root.model.filter
            onActivated: value => {
                root.model.filter = value
                Router.replace(root.model.filterAddress())
            }
        }
    }
}
