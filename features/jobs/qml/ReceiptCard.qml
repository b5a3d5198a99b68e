import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Jobs

// The receipt photo: shown (a tap enlarges it), or the button that takes
// one, or a line saying there is none.
LmCard {
    id: root

    required property JobModel model
    property bool busy: false

    signal takeRequested()
    signal enlargeRequested()

    objectName: "receiptCard"
    spacing: Theme.space3

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: root.model.receiptHeading
            font: Theme.bodyStrongFont
            color: Theme.text
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        LmButton {
            visible: root.model.hasPhoto && root.model.canTakePhoto
            kind: "quiet"
            size: "sm"
            text: "Ambil ulang"
            iconName: "camera"
            enabled: !root.busy
            onClicked: root.takeRequested()
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 220
        visible: root.model.hasPhoto
        radius: Theme.radiusMd
        color: Theme.surfaceMuted
        clip: true

        Image {
            id: photo
            anchors.fill: parent
            anchors.margins: 1
            source: root.model.photoSource
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        LmSpinner {
            anchors.centerIn: parent
            visible: root.model.photoSource.length === 0 && !root.model.photoFailed
        }
        Text {
            anchors.centerIn: parent
            visible: root.model.photoFailed || photo.status === Image.Error
            text: "Foto tidak tersedia"
            font: Theme.smallFont
            color: Theme.textMuted
        }
        LmPressArea {
            anchors.fill: parent
            label: "Perbesar foto nota"
            enabled: photo.status === Image.Ready
            onClicked: root.enlargeRequested()
        }
    }

    LmButton {
        Layout.fillWidth: true
        visible: !root.model.hasPhoto && root.model.canTakePhoto
        kind: "outline"
        text: "Ambil foto nota"
        iconName: "camera"
        enabled: !root.busy
        onClicked: root.takeRequested()
    }
    Text {
        Layout.fillWidth: true
        visible: !root.model.hasPhoto && !root.model.canTakePhoto
        text: "Belum ada foto nota"
        font: Theme.smallFont
        color: Theme.textMuted
    }
}
