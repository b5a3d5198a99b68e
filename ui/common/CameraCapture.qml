pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Dialogs
import QtQuick.Templates as T
import Lumora.Common

// The one photo-taking element (selfie, receipt, profile photo): the live
// camera, one still with retake, and a small JPEG handed to `submitted`.
// When the camera cannot be used, "Buka kamera" opens the system's image
// picker instead. Closing stops the camera.
T.Popup {
    id: root

    property string title: "Foto absensi"
    property string hint: ""
    property string captureLabel: "Ambil foto"
    property string submitLabel: "Kirim"
    property string facing: "user"
    property bool mirror: true
    property bool disabled: false
    // "sheet" or "camera".
    property string presentation: "sheet"
    property Component badge: null
    // The wide camera presentation's panel.
    property string panelHeading: ""
    property string panelTime: ""
    property string panelLocation: ""

    signal submitted(var jpeg)
    signal cancelled()

    readonly property alias capture: capture
    readonly property bool dark: presentation === "camera"
    readonly property bool wide: dark && width >= 1000 && width > height
    readonly property color ink: dark ? "#F4F4F5" : Theme.text
    readonly property color inkMuted: dark ? "#A1A1AA" : Theme.textMuted
    readonly property real aspect: capture.videoWidth > 0 && capture.videoHeight > 0
                                   ? capture.videoWidth / capture.videoHeight : 3 / 4

    objectName: "cameraCapture"
    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600
    modal: true
    focus: true
    padding: 0
    closePolicy: T.Popup.CloseOnEscape
    onOpened: capture.open = true
    onClosed: capture.open = false

    function cancel() {
        capture.open = false
        root.close()
        root.cancelled()
    }

    CameraCaptureModel {
        id: capture
        facing: root.facing
    }

    FileDialog {
        id: picker
        title: "Buka kamera"
        nameFilters: ["Gambar (*.jpg *.jpeg *.png *.heic *.webp)"]
        onAccepted: capture.usePickedFile(selectedFile)
    }

    background: Rectangle { color: root.dark ? "#0B0B0E" : Theme.background }

    // Built on Templates with no style beneath: nothing replaces this item,
    // so creating it at once (its ids make it so) loses nothing.
    contentItem: Item { // qmllint disable deferred-property-id
        // Heading row.
        RowLayout {
            id: top
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.space4 }
            spacing: Theme.space3
            LmIconButton {
                label: "Batal"
                iconName: "x-lg"
                onClicked: root.cancel()
            }
            Text {
                Layout.fillWidth: true
                visible: !root.dark
                text: root.title
                font: Theme.titleFont
                color: root.ink
                elide: Text.ElideRight
            }
            Item { Layout.fillWidth: root.dark }
            Loader {
                active: root.dark && root.badge !== null
                sourceComponent: root.badge
            }
        }

        GridLayout {
            anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: parent.bottom; margins: Theme.space6 }
            columns: root.wide ? 2 : 1
            columnSpacing: Theme.space10
            rowSpacing: Theme.space4

            // The view box: the video's aspect ratio, at most 64 % of the
            // window's height and 900 px; round in the camera presentation.
            Item {
                id: box
                readonly property real maxHeight: Math.min(root.height * 0.64, 900)
                readonly property real availableWidth: root.wide ? root.width * 0.45 : root.width - 2 * Theme.space6
                readonly property real side: Math.min(maxHeight, availableWidth / (root.dark ? 1 : root.aspect))
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                Layout.preferredWidth: root.dark ? side : side * root.aspect
                Layout.preferredHeight: side

                Rectangle {
                    id: frame
                    anchors.fill: parent
                    radius: root.dark ? width / 2 : Theme.radiusLg
                    color: root.dark ? "#1C1C21" : Theme.surfaceMuted
                    border.width: root.dark ? 3 : 1
                    border.color: root.dark ? "#3B82F6" : Theme.border
                    clip: true
                    layer.enabled: root.dark
                    CameraView {
                        objectName: "cameraView"
                        anchors.fill: parent
                        anchors.margins: frame.border.width
                        model: capture
                        mirror: root.mirror
                        visible: capture.live || capture.captured
                    }
                    LmSpinner {
                        anchors.centerIn: parent
                        size: 28
                        color: root.inkMuted
                        visible: capture.open && !capture.live && !capture.captured && !capture.fallback
                    }
                    LmIcon {
                        anchors.centerIn: parent
                        name: "camera"
                        size: 40
                        color: root.inkMuted
                        visible: capture.fallback && !capture.captured
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.maximumWidth: root.wide ? 420 : 640
                Layout.alignment: Qt.AlignHCenter | (root.wide ? Qt.AlignVCenter : Qt.AlignTop)
                spacing: Theme.space4

                // The wide camera presentation's panel.
                ColumnLayout {
                    visible: root.wide
                    spacing: Theme.space3
                    Text { text: root.panelHeading; font: Theme.headingFont; color: root.ink }
                    Text {
                        visible: root.panelTime.length > 0
                        text: root.panelTime
                        font: Theme.displayFont
                        color: root.ink
                    }
                    Repeater {
                        model: (root.panelLocation.length > 0 ? [{ title: root.panelLocation, sub: "", done: true }] : [])
                               .concat([{ title: "Foto wajah", sub: "Kamera depan", done: capture.captured }])
                        delegate: RowLayout {
                            id: step
                            required property var modelData
                            required property int index
                            spacing: Theme.space3
                            Rectangle {
                                implicitWidth: 28
                                implicitHeight: 28
                                radius: 14
                                color: step.modelData.done ? Theme.success : "#27272D"
                                Text {
                                    anchors.centerIn: parent
                                    visible: !step.modelData.done
                                    text: step.index + 1
                                    font: Theme.labelFont
                                    color: root.ink
                                }
                                LmIcon {
                                    anchors.centerIn: parent
                                    visible: step.modelData.done
                                    name: "check-lg"
                                    size: 16
                                    color: "#FFFFFF"
                                }
                            }
                            ColumnLayout {
                                spacing: 0
                                Text { text: step.modelData.title; font: Theme.bodyStrongFont; color: root.ink }
                                Text { visible: step.modelData.sub.length > 0; text: step.modelData.sub; font: Theme.smallFont; color: root.inkMuted }
                            }
                        }
                    }
                }

                Text {
                    Layout.fillWidth: true
                    visible: root.hint.length > 0
                    text: root.hint
                    font: Theme.bodyFont
                    color: root.inkMuted
                    horizontalAlignment: root.wide ? Text.AlignLeft : Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "cameraError"
                    Layout.fillWidth: true
                    visible: capture.errorText.length > 0
                    text: capture.errorText
                    font: Theme.bodyFont
                    color: root.dark ? "#F87171" : Theme.dangerText
                    horizontalAlignment: root.wide ? Text.AlignLeft : Text.AlignHCenter
                    wrapMode: Text.Wrap
                }

                // Before capture: the shutter (round in the narrow camera view).
                Item {
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.dark && !root.wide && !capture.captured && !capture.fallback
                    implicitWidth: 72
                    implicitHeight: 72
                    T.Button {
                        objectName: root.captureLabel
                        Accessible.name: root.captureLabel
                        anchors.fill: parent
                        enabled: capture.live && !capture.capturing
                        onClicked: capture.capture()
                        background: Rectangle {
                            radius: 36
                            color: parent.enabled ? "#FFFFFF" : "#52525B"
                            border.width: 4
                            border.color: "#3B82F6"
                        }
                        contentItem: LmSpinner { running: capture.capturing; visible: running; color: "#0F172A"; size: 24 }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space3
                    visible: !(root.dark && !root.wide && !capture.captured && !capture.fallback)
                    LmButton {
                        Layout.fillWidth: true
                        visible: !capture.captured && !capture.fallback
                        text: root.captureLabel
                        iconName: root.wide ? "camera" : ""
                        busy: capture.capturing
                        enabled: capture.live && !capture.capturing
                        onClicked: capture.capture()
                    }
                    LmButton {
                        Layout.fillWidth: true
                        visible: capture.fallback && !capture.captured
                        text: "Buka kamera"
                        iconName: "image"
                        onClicked: picker.open()
                    }
                    LmButton {
                        Layout.fillWidth: true
                        visible: capture.captured
                        kind: "outline"
                        text: "Ulang"
                        enabled: !root.disabled
                        onClicked: capture.retake()
                    }
                    LmButton {
                        Layout.fillWidth: true
                        visible: capture.captured
                        text: root.submitLabel
                        enabled: !root.disabled
                        onClicked: {
                            const jpeg = capture.jpeg
                            capture.open = false
                            root.close()
                            root.submitted(jpeg)
                        }
                    }
                }
                LmButton {
                    Layout.fillWidth: true
                    visible: !capture.captured
                    kind: root.dark ? "quiet" : "outline"
                    text: "Batal"
                    onClicked: root.cancel()
                }
            }
        }
    }
}
