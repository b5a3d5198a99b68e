pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Attendance

// The employee's own records, "Minggu ini" and "Sebelumnya": the day, the
// clock times and the status (with the review label while a supervisor
// still has to look).
ColumnLayout {
    id: root

    required property OwnAttendanceModel model

    spacing: Theme.space6

    Repeater {
        model: root.model.historySections
        delegate: ColumnLayout {
            id: section
            required property var modelData
            Layout.fillWidth: true
            spacing: Theme.space3

            LmSectionHeader {
                Layout.fillWidth: true
                title: section.modelData.title
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: rows.implicitHeight + 2 * Theme.space2
                radius: Theme.radiusLg
                color: Theme.surface
                border.width: 1
                border.color: Theme.border

                ColumnLayout {
                    id: rows
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Theme.space2
                    spacing: 0

                    Text {
                        Layout.fillWidth: true
                        Layout.margins: Theme.space4
                        visible: section.modelData.message.length > 0
                        text: section.modelData.message
                        font: Theme.bodyFont
                        color: Theme.textMuted
                        wrapMode: Text.Wrap
                    }
                    Repeater {
                        model: section.modelData.rows
                        delegate: LmListRow {
                            id: historyRow
                            required property var modelData
                            readonly property bool narrow: width < 480
                            Layout.fillWidth: true
                            title: modelData.title
                            // Too narrow for two pills: the review label joins the times.
                            subtitle: narrow && modelData.reviewLabel.length > 0
                                      ? modelData.subtitle + " · " + modelData.reviewLabel : modelData.subtitle
                            iconName: narrow ? "" : "calendar3"
                            tone: modelData.statusTone
                            onHoveredChanged: if (hovered) Router.prefetch(root.model.recordAddress(modelData.id))
                            onClicked: Router.navigate(root.model.recordAddress(modelData.id))
                            trailing: [
                                RowLayout {
                                    spacing: Theme.space2
                                    LmStatusPill {
                                        Layout.alignment: Qt.AlignRight
                                        text: historyRow.modelData.statusLabel
                                        tone: historyRow.modelData.statusTone
                                    }
                                    LmStatusPill {
                                        Layout.alignment: Qt.AlignRight
                                        visible: !historyRow.narrow && historyRow.modelData.reviewLabel.length > 0
                                        text: historyRow.modelData.reviewLabel
                                        tone: "neutral"
                                    }
                                }
                            ]
                        }
                    }
                }
            }
        }
    }
}
