pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Attendance

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// After the service stored a clock event: a full-screen confirmation with
// the times, the status and the meal allowance.
T.Popup {
    id: root

    required property OwnAttendanceModel model

    objectName: "savedDialog"
    parent: T.Overlay.overlay
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600
    modal: true
    focus: true
    visible: root.model.saved.title !== undefined // qmllint disable type
    closePolicy: T.Popup.CloseOnEscape
    onClosed: root.model.closeSaved()

    background: Rectangle { color: Theme.background }

    // Built on Templates with no style beneath: nothing replaces this item,
    // so creating it at once (its ids make it so) loses nothing.
    contentItem: Item { // qmllint disable deferred-property-id
        ColumnLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.space6, 420)
            spacing: Theme.space5

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 88
                implicitHeight: 88
                radius: 44
                color: Theme.successSoft
                LmIcon { anchors.centerIn: parent; name: "check-lg"; size: 48; color: Theme.success }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: root.model.saved.title ?? "" // qmllint disable type
                font: Theme.headingFont
                color: Theme.text
            }
            LmCard {
                Layout.fillWidth: true
                Repeater {
                    model: root.model.saved.rows ?? [] // qmllint disable type
                    delegate: RowLayout {
                        id: savedRow
                        required property var modelData
                        Layout.fillWidth: true
                        Text { Layout.fillWidth: true; text: savedRow.modelData.label; font: Theme.bodyFont; color: Theme.textMuted }
                        Text {
                            visible: !savedRow.modelData.tone
                            text: savedRow.modelData.value
                            font: Theme.bodyStrongFont
                            color: Theme.text
                        }
                        LmStatusPill { visible: !!savedRow.modelData.tone; text: savedRow.modelData.value; tone: savedRow.modelData.tone ?? "neutral" }
                    }
                }
            }
            LmButton {
                Layout.fillWidth: true
                text: "Selesai"
                onClicked: root.close()
            }
        }
    }
}
