pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Attendance
import Lumora.Organization

// Search, filters and the team: the table on wide layouts, rows otherwise;
// the filter "Perlu dicek" shows the review list in their place, searched
// with the same text.
ColumnLayout {
    id: root

    required property EmployeesModel model
    property bool table: false
    property string selectedId: ""

    spacing: Theme.space4

    TeamFilterBar {
        Layout.fillWidth: true
        model: root.model
        stacked: !root.table
    }
    TeamTable {
        Layout.fillWidth: true
        visible: root.table && !root.model.reviewMode
        model: root.model
    }
    TeamList {
        Layout.fillWidth: true
        visible: !root.table && !root.model.reviewMode
        model: root.model
        selectedId: root.selectedId
    }
    Loader {
        Layout.fillWidth: true
        active: root.model.reviewMode
        visible: active
        sourceComponent: ReviewList {
            search: root.model.search
        }
    }
}
