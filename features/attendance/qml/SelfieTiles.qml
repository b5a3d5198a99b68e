pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Attendance

// "Masuk" and "Pulang": each photo with its time. A photo opens enlarged in
// a dialog; a missing or failed one reads "Tidak ada foto".
RowLayout {
    id: root

    required property AttendanceRecordModel model
    // Height of a photo; the desk's narrow panel uses smaller tiles.
    property int photoHeight: 200

    spacing: Theme.space4

    Repeater {
        model: root.model.photos
        delegate: LmCard {
            id: tile
            required property var modelData
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            padding: Theme.space3
            spacing: Theme.space3
            objectName: "photo-" + modelData.kind

            T.AbstractButton {
                id: photoButton
                Layout.fillWidth: true
                Layout.preferredHeight: root.photoHeight
                enabled: tile.modelData.source.length > 0
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                objectName: tile.modelData.dialogTitle
                Accessible.role: Accessible.Button
                Accessible.name: tile.modelData.dialogTitle
                Accessible.onPressAction: clicked()
                onClicked: dialog.show(tile.modelData.dialogTitle, tile.modelData.source)

                background: Rectangle {
                    radius: Theme.radiusMd
                    color: Theme.surfaceMuted
                    clip: true
                    Image {
                        anchors.fill: parent
                        visible: tile.modelData.source.length > 0
                        source: tile.modelData.source
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        smooth: true
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        color: "transparent"
                        border.width: photoButton.hovered && photoButton.enabled ? 2 : 0
                        border.color: Theme.primary
                    }
                    LmFocusRing { shown: photoButton.visualFocus }
                }
                contentItem: Item {
                    ColumnLayout {
                        anchors.centerIn: parent
                        visible: tile.modelData.source.length === 0
                        spacing: Theme.space2
                        LmSpinner {
                            Layout.alignment: Qt.AlignHCenter
                            visible: tile.modelData.loading
                            running: visible
                        }
                        LmIcon {
                            Layout.alignment: Qt.AlignHCenter
                            visible: !tile.modelData.loading
                            name: "image"
                            size: 28
                            color: Theme.textSubtle
                        }
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            visible: !tile.modelData.loading
                            text: "Tidak ada foto"
                            font: Theme.smallFont
                            color: Theme.textMuted
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space2
                Text {
                    Layout.fillWidth: true
                    text: tile.modelData.label
                    font: Theme.smallFont
                    color: Theme.textMuted
                }
                Text {
                    text: tile.modelData.time
                    font: Theme.bodyStrongFont
                    color: Theme.text
                }
            }
        }
    }

    SelfieDialog {
        id: dialog
    }
}
