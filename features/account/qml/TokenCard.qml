import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Account

// The token just created, shown once: it lives only in the screen's model.
Rectangle {
    id: root

    required property AssistantModel model

    objectName: "createdTokenCard"
    implicitHeight: column.implicitHeight + 2 * Theme.space5
    radius: Theme.radiusLg
    color: Theme.warningSoft
    border.color: Theme.warning
    border.width: Theme.borderWidth

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.space5
        spacing: Theme.space3

        Text {
            Layout.fillWidth: true
            text: "Simpan token ini sekarang. Tidak bisa dilihat lagi."
            font: Theme.bodyStrongFont
            color: Theme.warningText
            wrapMode: Text.Wrap
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: token.implicitHeight + 2 * Theme.space3
            radius: Theme.radiusMd
            color: Theme.surface
            TextEdit {
                id: token
                objectName: "createdToken"
                anchors.fill: parent
                anchors.margins: Theme.space3
                text: root.model.createdToken
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                font.family: "monospace"
                font.pixelSize: Theme.fontSmall
                color: Theme.text
            }
        }
        LmButton {
            kind: "outline"
            text: "Salin token"
            onClicked: root.model.copyToken()
        }
    }
}
