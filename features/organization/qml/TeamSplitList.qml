import QtQuick
import Lumora.Common
import Lumora.Organization

// The team list beside one employee on the wide rail, scrolling by itself,
// with that employee marked.
Flickable {
    id: root

    property string selectedId: ""
    readonly property int pad: Theme.space6

    contentWidth: width
    contentHeight: pane.implicitHeight + 2 * pad
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    EmployeesModel {
        id: team
    }
    TeamPane {
        id: pane
        x: root.pad
        y: root.pad
        width: root.width - 2 * root.pad
        model: team
        selectedId: root.selectedId
    }
}
