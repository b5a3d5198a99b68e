import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Auth

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// "/forgot-password": asks the service to mail a reset link. The form stays
// usable after a request.
ColumnLayout {
    id: root

    objectName: "resetPasswordScreen"
    spacing: Theme.space6

    ResetPasswordModel { id: form }

    AuthHeading { title: "Atur ulang kata sandi" }

    LmTextField {
        id: emailField
        Layout.fillWidth: true
        label: "Email"
        placeholder: "budi@bengkelmaju.id"
        iconName: "envelope"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        errorText: form.errors.email ?? "" // qmllint disable type
        onTextChanged: form.email = text
        onAccepted: form.submit()
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space3

        AuthNotice {
            objectName: "notConnectedCaption"
            visible: !form.apiConfigured
            text: form.notConnectedCaption
        }
        LmButton {
            Layout.fillWidth: true
            text: "Kirim tautan"
            size: "lg"
            busy: form.busy
            enabled: !form.busy && form.apiConfigured
            onClicked: form.submit()
        }
        AuthNotice {
            objectName: "resetSentNote"
            visible: form.sentNote.length > 0
            tone: "success"
            text: form.sentNote
        }
    }

    LmRouteLink {
        Layout.alignment: Qt.AlignHCenter
        text: "Kembali ke masuk"
        to: "/login"
    }

    Component.onCompleted: emailField.focusField()
}
