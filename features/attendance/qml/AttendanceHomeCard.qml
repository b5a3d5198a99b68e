pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Attendance

// Today's attendance on the home screen. The desktop layout links to
// "/attendance" in one strip (clocking happens on the phone); the other
// layouts show a card with today's state and the button that acts on it.
Item {
    id: root

    // The home screen's layout: true on the desktop layout.
    property bool desktop: true
    readonly property AttendanceHomeModel model: home

    objectName: "attendanceHomeCard"
    visible: home.offered
    implicitWidth: desktop ? strip.implicitWidth : card.implicitWidth
    implicitHeight: !home.offered ? 0 : desktop ? strip.implicitHeight : card.implicitHeight

    AttendanceHomeModel {
        id: home
    }

    LmListRow {
        id: strip
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.desktop
        title: home.stripTitle
        subtitle: home.stripSubtitle
        iconName: home.stripIcon
        tone: home.kind === "stale" ? "warning" : "primary"
        onClicked: Router.navigate(home.address)
        trailing: Row {
            spacing: Theme.space1
            LmIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "phone"
                size: 14
                tone: "neutral"
            }
            LmStatusPill {
                anchors.verticalCenter: parent.verticalCenter
                text: "Absen lewat HP"
                tone: "neutral"
                dot: false
            }
        }
    }

    Rectangle {
        id: card
        anchors.left: parent.left
        anchors.right: parent.right
        visible: !root.desktop
        implicitWidth: 320
        implicitHeight: body.implicitHeight + 2 * Theme.space5
        radius: Theme.radiusLg
        color: home.tone === "neutral" ? Theme.surface : Theme.toneSoft(home.tone)
        border.width: 1
        border.color: home.tone === "neutral" ? Theme.border : Theme.toneColor(home.tone)

        ColumnLayout {
            id: body
            anchors.fill: parent
            anchors.margins: Theme.space5
            spacing: Theme.space2

            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: home.title
                    font: Theme.titleFont
                    color: home.tone === "neutral" ? Theme.text : Theme.toneText(home.tone)
                    elide: Text.ElideRight
                }
                Text {
                    visible: home.localTime.length > 0
                    text: home.localTime
                    font: Theme.bodyStrongFont
                    color: Theme.textMuted
                }
            }
            Text {
                visible: home.branch.length > 0
                text: home.branch
                font: Theme.bodyFont
                color: Theme.textMuted
            }
            Text {
                visible: home.workHours.length > 0
                text: "Jam kerja " + home.workHours
                font: Theme.smallFont
                color: Theme.textMuted
            }
            RowLayout {
                visible: home.kind === "record"
                spacing: Theme.space6
                ColumnLayout {
                    spacing: 0
                    Text { text: "Masuk"; font: Theme.labelFont; color: Theme.textMuted }
                    Text { text: home.clockIn; font: Theme.displayFont; color: Theme.text }
                }
                ColumnLayout {
                    visible: home.clockOut.length > 0
                    spacing: 0
                    Text { text: "Pulang"; font: Theme.labelFont; color: Theme.textMuted }
                    Text { text: home.clockOut; font: Theme.displayFont; color: Theme.text }
                }
            }
            Text {
                Layout.fillWidth: true
                visible: home.line.length > 0
                text: home.line
                font: Theme.smallFont
                color: Theme.textMuted
                wrapMode: Text.Wrap
            }
            LmButton {
                Layout.topMargin: Theme.space2
                visible: home.buttonLabel.length > 0
                text: home.buttonLabel
                iconName: home.buttonIcon
                fillWidth: true
                onClicked: Router.navigate(home.address)
            }
        }
    }
}
