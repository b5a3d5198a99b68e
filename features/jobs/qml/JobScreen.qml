import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Jobs

// The "qmllint disable type" line reads a field of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// "/jobs/{id}": one job with what the viewer may do with it. While it
// loads, a cached list row stands in, without actions. On a wide rail it
// fills the split view's right pane beside the list.
ShellScreen {
    id: root

    readonly property bool split: presentation === "split"

    objectName: "jobScreen"
    title: detail.hasJob ? detail.title : ""
    model: split ? null : detail
    loadingRows: split ? 0 : 4
    scrolls: !split

    JobModel {
        id: detail
        jobId: Router.params.jobId || "" // qmllint disable type
    }
    JobActions {
        id: changes
    }
    JobsModel {
        id: list
        // Only the split view shows the list.
        active: root.split
    }

    // ---- a page of its own
    JobDetail {
        Layout.fillWidth: true
        Layout.maximumWidth: 720
        Layout.alignment: Qt.AlignHCenter
        visible: !root.split && detail.hasJob
        model: detail
        busy: changes.busy
        running: changes.running
        onTriggered: key => panes.act(key)
        onMoreRequested: panes.openMore()
        onEnlargeRequested: panes.enlarge()
    }

    // ---- wide rail: beside the list
    JobsSplit {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.split
        model: list
        selectedId: detail.jobId

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: detail.hasJob ? detail.title : "Detail pekerjaan"
                font: Theme.titleFont
                color: Theme.text
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            LmIconButton {
                label: "Tutup"
                iconName: "x-lg"
                iconSize: 16
                size: 32
                onClicked: Router.navigate("/jobs")
            }
        }
        ScreenState {
            Layout.fillWidth: true
            model: detail
            loadingRows: 4
        }
        JobDetail {
            Layout.fillWidth: true
            model: detail
            busy: changes.busy
            running: changes.running
            onTriggered: key => panes.act(key)
            onMoreRequested: panes.openMore()
            onEnlargeRequested: panes.enlarge()
        }
    }

    JobPanes {
        id: panes
        model: detail
        actions: changes
        phone: root.layout === "phone"
    }
}
