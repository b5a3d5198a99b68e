pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Common

// "Riwayat koreksi": one entry per correction (what changed; who, when and
// why), or "Belum ada".
LmCard {
    id: root

    required property var adjustments

    objectName: "Riwayat koreksi"
    title: root.adjustments.length > 0 ? "Riwayat koreksi" : ""

    RowLayout {
        Layout.fillWidth: true
        visible: root.adjustments.length === 0
        Text {
            Layout.fillWidth: true
            text: "Riwayat koreksi"
            font: Theme.bodyStrongFont
            color: Theme.text
        }
        Text {
            text: "Belum ada"
            font: Theme.bodyFont
            color: Theme.textMuted
        }
    }

    Repeater {
        model: root.adjustments
        delegate: RowLayout {
            id: adjustment
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: Theme.space3
            objectName: "adjustment-" + adjustment.modelData.id
            Rectangle {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 6
                implicitWidth: 8
                implicitHeight: 8
                radius: 4
                color: Theme.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: adjustment.modelData.description
                    font: Theme.bodyStrongFont
                    color: Theme.text
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: adjustment.modelData.details
                    font: Theme.smallFont
                    color: Theme.textMuted
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
