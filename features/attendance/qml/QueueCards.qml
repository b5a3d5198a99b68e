pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Attendance

// One warning card per clock event waiting in the queue, clock-ins first:
// its state, the event and its time, the last failure, and "Kirim ulang" /
// "Buang".
ColumnLayout {
    id: root

    required property OwnAttendanceModel model

    spacing: Theme.space3
    visible: root.model.queueCards.length > 0

    Repeater {
        model: root.model.queueCards
        delegate: Rectangle {
            id: card
            required property var modelData
            Layout.fillWidth: true
            implicitHeight: body.implicitHeight + 2 * Theme.space4
            radius: Theme.radiusLg
            color: Theme.warningSoft
            border.width: 1
            border.color: Qt.alpha(Theme.warning, 0.45)

            RowLayout {
                id: body
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.space4 }
                spacing: Theme.space3
                LmIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                    name: "exclamation-triangle-fill"
                    size: 18
                    color: Theme.warning
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space1
                    Text {
                        text: card.modelData.title
                        font: Theme.bodyStrongFont
                        color: Theme.warningText
                    }
                    Text {
                        Layout.fillWidth: true
                        text: card.modelData.body
                        font: Theme.bodyFont
                        color: Theme.text
                        wrapMode: Text.Wrap
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: card.modelData.lastError.length > 0
                        text: card.modelData.lastError
                        font: Theme.smallFont
                        color: Theme.textMuted
                        wrapMode: Text.Wrap
                    }
                }
                LmButton {
                    Layout.alignment: Qt.AlignVCenter
                    size: "sm"
                    text: "Kirim ulang"
                    enabled: root.model.queueButtonsEnabled && !card.modelData.syncing
                    onClicked: root.model.resend(card.modelData.id)
                }
                LmButton {
                    Layout.alignment: Qt.AlignVCenter
                    size: "sm"
                    kind: "outline"
                    text: "Buang"
                    enabled: root.model.queueButtonsEnabled && !card.modelData.syncing
                    onClicked: root.model.discard(card.modelData.id)
                }
            }
        }
    }
}
