import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Auth

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// "/onboarding": a signed-in person without an organization creates the
// first one. Rules and the flow live in OnboardingModel.
AuthBarePage {
    id: root

    objectName: "onboardingScreen"

    OnboardingModel { id: form }
    SignOutModel { id: signOut }

    LmCard {
        Layout.fillWidth: true
        padding: Theme.space8
        spacing: Theme.space6

        Rectangle {
            implicitWidth: 48
            implicitHeight: 48
            radius: Theme.radiusLg
            color: Theme.primarySoft
            LmIcon {
                anchors.centerIn: parent
                name: "building"
                color: Theme.primary
                size: 24
            }
        }

        AuthHeading { title: "Buat usaha" }

        LmTextField {
            id: nameField
            Layout.fillWidth: true
            label: "Nama usaha"
            placeholder: "Contoh: Bengkel Maju"
            errorText: form.errors.name ?? "" // qmllint disable type
            onTextChanged: form.name = text
            onAccepted: form.submit()
        }

        LmRadioGroup {
            Layout.fillWidth: true
            label: "Zona waktu"
            options: form.timeZoneChoices
            value: form.timeZone
            onActivated: zone => form.timeZone = zone
        }

        LmButton {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space2
            text: "Buat usaha"
            size: "lg"
            busy: form.busy
            enabled: !form.busy && !signOut.busy
            onClicked: form.submit()
        }
    }

    LmButton {
        Layout.alignment: Qt.AlignHCenter
        text: "Keluar"
        kind: "quiet"
        iconName: "box-arrow-right"
        busy: signOut.busy
        enabled: !signOut.busy && !form.busy
        onClicked: signOut.signOut()
    }

    Component.onCompleted: nameField.focusField()
}
