import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Auth

// "/disabled": a switched-off account sees only this notice and the way out.
AuthBarePage {
    id: root

    objectName: "disabledScreen"
    columnWidth: 400

    SignOutModel { id: signOut }

    LmCard {
        Layout.fillWidth: true
        padding: Theme.space8
        spacing: Theme.space3

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: Theme.space3
            implicitWidth: 64
            implicitHeight: 64
            radius: 32
            color: Theme.dangerSoft
            LmIcon {
                objectName: "disabledIcon"
                anchors.centerIn: parent
                name: "slash-circle"
                tone: "danger"
                size: 30
            }
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Akun dinonaktifkan"
            font: Theme.headingFont
            color: Theme.text
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Hubungi Owner."
            font: Theme.bodyFont
            color: Theme.textMuted
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        LmButton {
            id: leave
            Layout.fillWidth: true
            Layout.topMargin: Theme.space5
            text: "Keluar"
            kind: "danger"
            iconName: "box-arrow-right"
            busy: signOut.busy
            enabled: !signOut.busy
            onClicked: signOut.signOut()
        }
    }

    // Enter signs out at once; the ring shows that the one way out has the
    // keyboard.
    Component.onCompleted: leave.forceActiveFocus(Qt.TabFocusReason)
}
