import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Jobs

// "/jobs": staff on the desktop get the searchable table with its
// decisions; everyone else, and every narrower layout, the rows by day
// under the chips. On a wide rail the list shares the window with the first
// job, shown until the user picks one.
ShellScreen {
    id: root

    readonly property bool split: presentation === "split"
    readonly property bool table: layout === "sidebar" && presentation !== "nested" && list.staffView

    objectName: "jobsScreen"
    model: split ? null : list
    scrolls: !split
    actions: !split && list.canCreate ? addAction : null

    JobsModel {
        id: list
    }
    JobActions {
        id: changes
    }
    JobModel {
        id: first
        jobId: root.split ? list.firstJobId : ""
        locked: true
    }

    // The shell header instantiates this Component in its own Loader, which
    // in Qt 6.4 refuses bound components; without the bound pragma qmllint
    // reports this file's ids as unqualified, though they resolve here.
    // qmllint disable unqualified
    Component {
        id: addAction
        LmButton {
            text: "Catat pekerjaan"
            iconName: "plus-lg"
            onHoveredChanged: if (hovered) Router.prefetch("/jobs/new")
            onClicked: Router.navigate("/jobs/new")
        }
    }
    // qmllint enable unqualified

    // ---- desktop staff table
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.table
        spacing: Theme.space4

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            LmTextField {
                Layout.fillWidth: true
                Layout.maximumWidth: 360
                objectName: "jobSearch"
                placeholder: "Cari pekerjaan atau nota"
                iconName: "search"
                text: list.search
                onTextEdited: list.search = text
            }
            Item {
                Layout.fillWidth: true
            }
            JobChips {
                model: list
            }
        }
        StaffJobTable {
            Layout.fillWidth: true
            visible: !list.failed
            model: list
            busy: changes.busy
            onAcceptRequested: row => dialogs.askAccept(row)
            onRejectRequested: row => dialogs.askReject(row.id)
        }
    }

    // ---- rows by day
    JobList {
        Layout.fillWidth: true
        Layout.maximumWidth: 720
        Layout.alignment: Qt.AlignHCenter
        visible: !root.table && !root.split
        model: list
    }

    // ---- wide rail: the list beside the first job
    JobsSplit {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.split
        model: list

        NothingChosen {
            Layout.fillWidth: true
            visible: list.ready && list.firstJobId.length === 0
        }
        JobDetail {
            Layout.fillWidth: true
            model: first
        }
    }

    JobDialogs {
        id: dialogs
        actions: changes
    }
}
