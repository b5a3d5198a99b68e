import QtQuick
import QtQuick.Layouts
import Lumora.Common

// "Ubah foto": the camera facing the user, or one picture from the files.
LmDialog {
    id: root

    signal cameraChosen()
    signal fileChosen()

    objectName: "photoChoiceDialog"
    title: "Ubah foto"

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        LmButton {
            Layout.fillWidth: true
            kind: "outline"
            iconName: "camera"
            text: "Ambil foto"
            onClicked: {
                root.close()
                root.cameraChosen()
            }
        }
        LmButton {
            Layout.fillWidth: true
            kind: "outline"
            iconName: "image"
            text: "Pilih dari galeri"
            onClicked: {
                root.close()
                root.fileChosen()
            }
        }
    }
}
