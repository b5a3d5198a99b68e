pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Attendance

// The "Tim" view: "Saring tim" and the chosen records on the left, the
// evidence of the selected one in a 420 px panel on the right ("Bukti
// absensi"). Where the window is too narrow for both, the panel goes below.
GridLayout {
    id: root

    required property ReviewDeskModel desk
    readonly property bool sideBySide: width >= 420 + 360 + Theme.space6

    columns: sideBySide ? 2 : 1
    columnSpacing: Theme.space6
    rowSpacing: Theme.space6

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: Theme.space4

        LmSegmented {
            label: "Saring tim"
            options: root.desk.filterOptions
            value: root.desk.filter
            onActivated: value => root.desk.filter = value
        }

        LmStateView {
            Layout.fillWidth: true
            visible: root.desk.listFailed
            kind: "error"
            compact: true
            title: root.desk.listErrorText
            actionLabel: "Coba lagi"
            onAction: root.desk.retryList()
        }

        Rectangle {
            Layout.fillWidth: true
            visible: !root.desk.listFailed
            implicitHeight: list.implicitHeight + 2 * Theme.space2
            radius: Theme.radiusLg
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            ColumnLayout {
                id: list
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Theme.space2
                spacing: 0

                LmSkeletonRows {
                    Layout.fillWidth: true
                    Layout.margins: Theme.space2
                    visible: root.desk.listLoading
                    count: 2
                }
                LmStateView {
                    Layout.fillWidth: true
                    visible: root.desk.empty
                    kind: "empty"
                    iconName: root.desk.filter === "all" ? "calendar3" : "check-circle-fill"
                    compact: true
                    title: root.desk.emptyText
                }
                Repeater {
                    model: root.desk.rows
                    delegate: DeskRow {
                        required property int index
                        Layout.fillWidth: true
                        selected: id === root.desk.selectedId
                        divider: index < root.desk.rows.count - 1
                        onClicked: root.desk.selectedId = id
                    }
                }
            }
        }
    }

    Rectangle {
        Layout.preferredWidth: root.sideBySide ? 420 : -1
        Layout.fillWidth: !root.sideBySide
        Layout.alignment: Qt.AlignTop
        implicitHeight: panel.implicitHeight + 2 * Theme.space5
        radius: Theme.radiusLg
        color: Theme.surfaceMuted
        border.width: 1
        border.color: Theme.border
        objectName: "evidencePanel"

        ColumnLayout {
            id: panel
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.space5
            spacing: Theme.space4

            Text {
                text: "Bukti absensi"
                font: Theme.titleFont
                color: Theme.text
                Accessible.role: Accessible.Heading
            }

            LmStateView {
                Layout.fillWidth: true
                visible: root.desk.selectedId.length === 0
                kind: "empty"
                iconName: "person-badge"
                compact: true
                title: "Pilih absen untuk melihat bukti"
            }

            RecordEvidence {
                Layout.fillWidth: true
                visible: root.desk.selectedId.length > 0
                model: evidence
                showHeading: true
                compact: true
                showsLoadState: true
            }
        }
    }

    AttendanceRecordModel {
        id: evidence
        recordId: root.desk.selectedId
    }
}
