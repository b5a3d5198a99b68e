import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Auth

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// "/login": e-mail and password. Rules and the flow live in SignInModel.
ColumnLayout {
    id: root

    objectName: "signInScreen"
    spacing: Theme.space6

    SignInModel {
        id: form
        redirect: Router.search.redirect // qmllint disable type
    }

    AuthHeading { title: "Masuk" }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space4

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

        // The reset link sits on the label row of the password field.
        Item {
            Layout.fillWidth: true
            implicitHeight: passwordField.implicitHeight

            LmTextField {
                id: passwordField
                anchors.left: parent.left
                anchors.right: parent.right
                label: "Kata sandi"
                iconName: "lock"
                password: true
                errorText: form.errors.password ?? "" // qmllint disable type
                onTextChanged: form.password = text
                onAccepted: form.submit()
            }
            LmRouteLink {
                anchors.right: parent.right
                anchors.top: parent.top
                text: "Lupa kata sandi?"
                to: "/forgot-password"
            }
        }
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
            text: "Masuk"
            size: "lg"
            busy: form.busy
            enabled: !form.busy && form.apiConfigured
            onClicked: form.submit()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space4

        // Rows and links are centred by hand: a layout cell centres by the
        // item's width, which for these inline items is not yet final.
        Item {
            Layout.fillWidth: true
            implicitHeight: switchRow.implicitHeight
            Row {
                id: switchRow
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.space1
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Belum punya akun?"
                    font: Theme.smallFont
                    color: Theme.textMuted
                }
                LmRouteLink {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Daftar sebagai Owner"
                    to: "/register"
                }
            }
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: privacy.implicitHeight
            LmRouteLink {
                id: privacy
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Kebijakan privasi"
                to: "/privacy"
            }
        }
    }

    Component.onCompleted: emailField.focusField()
}
