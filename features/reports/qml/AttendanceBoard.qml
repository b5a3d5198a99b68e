pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// The rail's attendance board: today's three figures in one card, shown
// once the records (and the employee list) have come.
LmCard {
    id: root

    required property HomeModel home
    property string heading: "Absen hari ini"

    title: heading
    objectName: "attendanceBoard"
    readonly property bool shown: team.ready

    visible: shown

    actions: LmRouteLink {
        visible: root.home.staffPath.length > 0
        text: "Lihat tim"
        to: root.home.staffPath
    }

    TeamTodayModel {
        id: team
        date: root.home.homeDate
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space3
        Repeater {
            model: [
                { label: "Hadir", value: team.presentText, tone: "success", status: "present" },
                { label: "Telat", value: String(team.late), tone: "warning", status: "late" },
                { label: "Belum", value: String(team.notYet), tone: "neutral", status: "not_yet" }
            ]
            delegate: Rectangle {
                id: figure
                required property var modelData
                readonly property string to: root.home.countAddress(figure.modelData.status)
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: column.implicitHeight + 2 * Theme.space3
                radius: Theme.radiusMd
                color: Theme.toneSoft(figure.modelData.tone)
                Accessible.role: to.length > 0 ? Accessible.Button : Accessible.StaticText
                Accessible.name: figure.modelData.label + " " + figure.modelData.value
                Accessible.onPressAction: if (to.length > 0) Router.navigate(to)
                ColumnLayout {
                    id: column
                    anchors.centerIn: parent
                    spacing: 0
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: figure.modelData.value
                        font: Theme.headingFont
                        color: Theme.toneText(figure.modelData.tone)
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: figure.modelData.label
                        font: Theme.captionFont
                        color: Theme.textMuted
                    }
                }
                TapHandler {
                    enabled: figure.to.length > 0
                    onTapped: Router.navigate(figure.to)
                }
            }
        }
    }
}
