pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Jobs

// The jobs as rows: the chips, the own share of the month (own view), then
// the chosen chip's jobs in day groups. A failed load stands in for the rows.
ColumnLayout {
    id: root

    required property JobsModel model
    // The job shown beside the list in the split view.
    property string selectedId: ""
    property bool showsChips: true

    spacing: Theme.space4

    MonthShareCard {
        Layout.fillWidth: true
        model: root.model
    }

    Flickable {
        Layout.fillWidth: true
        implicitHeight: chips.implicitHeight
        visible: root.showsChips
        contentWidth: chips.implicitWidth
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        JobChips {
            id: chips
            model: root.model
        }
    }

    ScreenState {
        Layout.fillWidth: true
        model: root.model
    }

    LmCard {
        Layout.fillWidth: true
        visible: !root.model.failed && !root.model.ready
        LmSkeletonRows {
            Layout.fillWidth: true
            count: 4
        }
    }

    LmCard {
        Layout.fillWidth: true
        visible: !root.model.failed && root.model.ready && root.model.rows.count === 0
        objectName: "noJobs"
        spacing: Theme.space3
        LmIcon {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.space4
            name: "briefcase"
            size: 32
            color: Theme.textSubtle
        }
        Text {
            Layout.fillWidth: true
            Layout.bottomMargin: root.model.offersCreateWhenEmpty ? 0 : Theme.space4
            text: root.model.emptyText
            font: Theme.bodyStrongFont
            color: Theme.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        LmButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: Theme.space2
            visible: root.model.offersCreateWhenEmpty
            text: "Catat pekerjaan"
            iconName: "plus-lg"
            onClicked: Router.navigate("/jobs/new")
        }
    }

    Rectangle {
        Layout.fillWidth: true
        visible: !root.model.failed && root.model.ready && root.model.rows.count > 0
        objectName: "jobList"
        implicitHeight: column.implicitHeight + 2 * Theme.space2
        radius: Theme.radiusLg
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.space2
            spacing: 0

            Repeater {
                // Hidden layouts hold no delegates.
                model: root.visible ? root.model.rows : null
                delegate: ColumnLayout {
                    id: entry
                    required property var model
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0

                    Text {
                        Layout.fillWidth: true
                        Layout.topMargin: entry.index > 0 ? Theme.space4 : Theme.space2
                        Layout.leftMargin: Theme.space4
                        Layout.bottomMargin: Theme.space1
                        visible: entry.model?.groupStart || false
                        text: entry.model?.groupLabel || ""
                        font: Theme.captionFont
                        color: Theme.textSubtle
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    JobRow {
                        Layout.fillWidth: true
                        job: entry.model
                        staff: root.model.staffView
                        selected: root.selectedId.length > 0 && entry.model?.id === root.selectedId
                        divider: entry.index < root.model.rows.count - 1
                    }
                }
            }
        }
    }
}
