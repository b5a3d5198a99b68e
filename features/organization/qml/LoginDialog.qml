import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// "Buat akun masuk": the person, the address he signs in with (his stored
// one when he has it), and the password typed twice. Closing forgets what
// was typed.
LmDialog {
    id: root

    required property EmployeeModel model
    required property EmployeeActions actions
    readonly property bool storedEmail: (model.employee.email || "").length > 0 // qmllint disable type

    title: "Buat akun masuk"
    dismissable: !actions.busy
    onAboutToShow: emailField.text = storedEmail ? model.employee.email : "" // qmllint disable type
    onClosed: {
        emailField.text = ""
        passwordField.text = ""
        repeatField.text = ""
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: person.implicitHeight + 2 * Theme.space3
        radius: Theme.radiusMd
        color: Theme.surfaceMuted
        RowLayout {
            id: person
            anchors.fill: parent
            anchors.margins: Theme.space3
            spacing: Theme.space3
            EmployeePhoto {
                name: root.model.name
                employeeId: root.model.employeeId
                version: root.model.avatarVersion
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text { text: root.model.name; font: Theme.bodyStrongFont; color: Theme.text }
                Text {
                    text: root.model.employee.role ? root.model.employee.role.name : "—" // qmllint disable type
                    font: Theme.smallFont
                    color: Theme.textMuted
                }
            }
        }
    }
    LmTextField {
        id: emailField
        Layout.fillWidth: true
        label: "Email"
        placeholder: "budi@bengkelmaju.id"
        readOnly: root.storedEmail
    }
    LmTextField {
        id: passwordField
        Layout.fillWidth: true
        label: "Kata sandi"
        password: true
    }
    LmTextField {
        id: repeatField
        Layout.fillWidth: true
        label: "Ulangi kata sandi"
        password: true
    }

    buttons: [
        LmButton {
            kind: "outline"
            text: "Batal"
            enabled: !root.actions.busy
            onClicked: root.close()
        },
        LmButton {
            text: "Buat akun masuk"
            busy: root.actions.busy
            enabled: root.actions.loginReady(root.model.employee, emailField.text, passwordField.text, repeatField.text)
                     || root.actions.busy
            onClicked: root.actions.createLogin(root.model.employee, emailField.text, passwordField.text,
                                                repeatField.text)
        }
    ]
}
