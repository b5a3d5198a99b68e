import QtQuick
import QtQuick.Layouts
import Lumora.Common

// A selfie enlarged: "Selfie masuk" or "Selfie pulang".
LmDialog {
    id: root

    property string source: ""
    readonly property real ratio: photo.implicitWidth > 0 ? photo.implicitHeight / photo.implicitWidth : 1
    readonly property real room: parent ? parent.height * 0.7 : 560

    function show(title, source) {
        root.title = title
        root.source = source
        open()
    }

    width: Math.min(560, (parent ? parent.width : 560) - 2 * Theme.space4)

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(root.room, width * root.ratio)
        radius: Theme.radiusMd
        color: Theme.surfaceMuted
        clip: true
        Image {
            id: photo
            anchors.fill: parent
            source: root.source
            fillMode: Image.PreserveAspectFit
            smooth: true
            objectName: "selfieImage"
        }
    }

    buttons: [
        LmButton {
            text: "Tutup"
            kind: "outline"
            onClicked: root.close()
        }
    ]
}
