import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// "Akun masuk": the login's e-mail, whether the person can sign in, and
// giving or taking away the login.
LmCard {
    id: root

    required property EmployeeModel model
    property bool wide: true
    property bool busy: false

    signal createRequested()
    signal deleteRequested()

    title: "Akun masuk"

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space3
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space1
            Text {
                Layout.fillWidth: true
                text: root.model.loginEmail
                font: Theme.bodyStrongFont
                color: Theme.text
                elide: Text.ElideRight
            }
            Text {
                visible: root.wide
                text: root.model.hasLogin ? "Bisa masuk aplikasi" : "Belum punya akun masuk"
                font: Theme.smallFont
                color: Theme.textMuted
            }
        }
        LmStatusPill {
            visible: !root.wide
            text: root.model.hasLogin ? "Bisa masuk" : "Belum bisa masuk"
            tone: root.model.hasLogin ? "success" : "neutral"
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.space2
        visible: root.model.canCreateLogin || root.model.canDeleteLogin
        LmButton {
            visible: root.model.canCreateLogin
            text: "Buat akun masuk"
            iconName: "key"
            enabled: !root.busy
            onClicked: root.createRequested()
        }
        LmButton {
            visible: root.model.canDeleteLogin
            text: root.wide ? "Hapus akun" : "Hapus akun masuk"
            kind: "danger"
            enabled: !root.busy
            onClicked: root.deleteRequested()
        }
    }
}
