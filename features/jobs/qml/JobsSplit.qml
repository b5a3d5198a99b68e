import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Jobs

// The wide rail's split view: the jobs (400 px) on the left, the job shown
// on the right, each pane scrolling by itself. The right pane holds what the
// screen gives it.
Item {
    id: root

    required property JobsModel model
    property string selectedId: ""
    default property alias pane: paneColumn.data

    Flickable {
        id: listPane
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 400
        contentWidth: width
        contentHeight: listColumn.implicitHeight + 2 * Theme.space6
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: listColumn
            x: Theme.space5
            y: Theme.space6
            width: listPane.width - 2 * Theme.space5
            spacing: Theme.space4

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space2
                Text {
                    Layout.fillWidth: true
                    text: "Pekerjaan"
                    font: Theme.displayFont
                    color: Theme.text
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                LmIconButton {
                    visible: root.model.canCreate
                    label: "Catat pekerjaan"
                    iconName: "plus-lg"
                    round: true
                    tone: "primary"
                    onClicked: Router.navigate("/jobs/new")
                }
                BellButton {
                    large: true
                }
            }
            JobList {
                Layout.fillWidth: true
                model: root.model
                selectedId: root.selectedId
            }
        }
    }

    Rectangle {
        id: divider
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: listPane.right
        width: 1
        color: Theme.border
    }

    Rectangle {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: divider.right
        anchors.right: parent.right
        color: Theme.background

        Flickable {
            id: paneScroll
            anchors.fill: parent
            contentWidth: width
            contentHeight: paneColumn.implicitHeight + 2 * Theme.space6
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: paneColumn
                x: Math.max(Theme.space6, (paneScroll.width - 720) / 2)
                y: Theme.space6
                width: Math.min(720, paneScroll.width - 2 * Theme.space6)
                spacing: Theme.space4
            }
        }
    }
}
