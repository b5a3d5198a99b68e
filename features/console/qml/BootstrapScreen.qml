import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Auth
import Lumora.Console

// "/platform/bootstrap": a signed-in account without an organization becomes
// the first operator with the secret the service was started with. The
// secret stays in the field and is sent once.
AuthBarePage {
    id: root

    objectName: "consoleBootstrapScreen"

    BootstrapModel { id: bootstrap }
    SignOutModel { id: signOut }

    LmCard {
        Layout.fillWidth: true
        padding: Theme.space8
        spacing: Theme.space5

        Rectangle {
            implicitWidth: 48
            implicitHeight: 48
            radius: Theme.radiusLg
            color: Theme.primarySoft
            LmIcon {
                anchors.centerIn: parent
                name: "shield-lock"
                color: Theme.primary
                size: 24
            }
        }

        AuthHeading { title: "Jadi pengelola layanan" }

        Text {
            Layout.fillWidth: true
            text: "Hanya akun tanpa usaha. Rahasia dari .dev.vars, bukan dari aplikasi."
            font: Theme.bodyFont
            color: Theme.textMuted
            wrapMode: Text.Wrap
        }

        LmTextField {
            id: secretField
            Layout.fillWidth: true
            label: "Rahasia bootstrap"
            password: true
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            onAccepted: bootstrap.claim(secretField.text)
        }

        LmButton {
            Layout.fillWidth: true
            text: "Jadikan pengelola layanan"
            size: "lg"
            busy: bootstrap.busy
            enabled: !bootstrap.busy && secretField.text.length > 0 && !signOut.busy
            onClicked: bootstrap.claim(secretField.text)
        }
    }

    LmButton {
        Layout.alignment: Qt.AlignHCenter
        text: "Keluar"
        kind: "quiet"
        iconName: "box-arrow-right"
        busy: signOut.busy
        enabled: !signOut.busy && !bootstrap.busy
        onClicked: signOut.signOut()
    }

    Component.onCompleted: secretField.focusField()
}
