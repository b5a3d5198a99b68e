import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Auth

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// "/register": a business owner creates an account. Rules and the flow live
// in RegisterModel.
ColumnLayout {
    id: root

    objectName: "registerScreen"
    spacing: Theme.space6

    RegisterModel { id: form }

    AuthHeading {
        title: "Buat akun"
        note: "Pendaftaran ini untuk membuat usaha. Karyawan masuk dengan akun dari Owner."
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.space4

        LmTextField {
            id: nameField
            Layout.fillWidth: true
            label: "Nama"
            placeholder: "Nama lengkap"
            iconName: "person"
            errorText: form.errors.name ?? "" // qmllint disable type
            onTextChanged: form.name = text
            onAccepted: form.submit()
        }
        LmTextField {
            Layout.fillWidth: true
            label: "Email"
            placeholder: "budi@bengkelmaju.id"
            iconName: "envelope"
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            errorText: form.errors.email ?? "" // qmllint disable type
            onTextChanged: form.email = text
            onAccepted: form.submit()
        }
        LmTextField {
            Layout.fillWidth: true
            label: "Kata sandi"
            iconName: "lock"
            password: true
            errorText: form.errors.password ?? "" // qmllint disable type
            onTextChanged: form.password = text
            onAccepted: form.submit()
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
            text: "Daftar"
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
                    text: "Sudah punya akun?"
                    font: Theme.smallFont
                    color: Theme.textMuted
                }
                LmRouteLink {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Masuk"
                    to: "/login"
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

    Component.onCompleted: nameField.focusField()
}
