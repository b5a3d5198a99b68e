pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Attendance

// Today's card of the own view: the day and branch with the state pill, the
// "Masuk" and "Pulang" tiles, the work hours, the notices and the action
// button (disabled on a desktop host, which says why).
LmCard {
    id: root

    required property OwnAttendanceModel model

    objectName: "todayCard"
    padding: Theme.space6

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space3
        Text {
            Layout.fillWidth: true
            text: root.model.topLine
            font: Theme.titleFont
            color: Theme.text
            wrapMode: Text.Wrap
        }
        LmStatusPill {
            visible: root.model.pillLabel.length > 0
            text: root.model.pillLabel
            tone: root.model.pillTone
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space4
        LmTile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Masuk"
            value: root.model.clockIn
            iconName: root.width >= 480 ? "box-arrow-right" : ""
            loading: root.model.todayLoading
        }
        LmTile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Pulang"
            value: root.model.clockOut
            iconName: root.width >= 480 ? "clock" : ""
            loading: root.model.todayLoading
        }
    }

    RowLayout {
        Layout.fillWidth: true
        visible: root.model.workHours.length > 0
        spacing: Theme.space2
        Text {
            text: "Jam kerja"
            font: Theme.bodyFont
            color: Theme.textMuted
        }
        Text {
            text: root.model.workHours
            font: Theme.bodyStrongFont
            color: Theme.text
        }
    }

    Repeater {
        model: root.model.notices
        delegate: RowLayout {
            id: notice
            required property string modelData
            Layout.fillWidth: true
            spacing: Theme.space2
            readonly property bool isError: modelData === root.model.errorNotice
            LmIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                name: parent.isError ? "exclamation-circle-fill" : "info-circle-fill"
                size: 16
                color: Theme.toneColor(parent.isError ? "danger" : "warning")
            }
            Text {
                Layout.fillWidth: true
                text: notice.modelData
                font: Theme.bodyFont
                color: parent.isError ? Theme.dangerText : Theme.textMuted
                wrapMode: Text.Wrap
            }
        }
    }

    LmButton {
        objectName: "clockButton"
        Layout.fillWidth: true
        text: root.model.actionLabel
        iconName: root.model.phase === "idle" ? "camera" : ""
        busy: root.model.phase !== "idle"
        busyText: root.model.actionLabel
        enabled: root.model.actionEnabled
        onClicked: root.model.startClock()
    }
}
