import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Lumora.Common
import Lumora.Core
import Lumora.Shell
import Lumora.Account

// "/profile": photo, name, employee card; on wide layouts also appearance,
// privacy, signing out and, for owners, removing the own login.
ShellScreen {
    id: root

    readonly property bool wide: layout === "sidebar"

    objectName: "profileScreen"

    ProfileModel {
        id: profile
        onNameSaved: nameField.text = profile.displayName
    }

    PhotoChoiceDialog {
        id: photoChoice
        onCameraChosen: camera.open()
        onFileChosen: picker.open()
    }

    CameraCapture {
        id: camera
        title: "Foto profil"
        facing: "user"
        submitLabel: "Simpan"
        onSubmitted: jpeg => {
            camera.close()
            profile.savePhoto(jpeg)
        }
    }

    FileDialog {
        id: picker
        title: "Pilih dari galeri"
        nameFilters: ["Gambar (*.jpg *.jpeg *.png *.heic *.webp)"]
        onAccepted: profile.savePhotoFile(selectedFile)
    }

    DeleteAccountDialog {
        id: deleteDialog
        model: profile
        wide: root.wide
    }

    // The photo with its name and address (wide), or alone above the form.
    LmCard {
        Layout.fillWidth: true
        padding: Theme.space6
        GridLayout {
            Layout.fillWidth: true
            columns: root.wide ? 3 : 1
            columnSpacing: Theme.space5
            rowSpacing: Theme.space3

            Item {
                Layout.alignment: root.wide ? Qt.AlignVCenter : Qt.AlignHCenter
                implicitWidth: avatar.implicitWidth
                implicitHeight: avatar.implicitHeight
                UserAvatar {
                    id: avatar
                    model: shellModel
                    size: root.wide ? 72 : 88
                    filled: profile.avatarFilled
                }
                LmPressArea {
                    anchors.fill: parent
                    label: "Ubah foto"
                    radius: width / 2
                    onClicked: if (!profile.uploading) photoChoice.open()
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: root.wide
                spacing: Theme.space1
                Text {
                    Layout.fillWidth: true
                    text: profile.heading
                    font: Theme.titleFont
                    color: Theme.text
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: profile.email
                    font: Theme.bodyFont
                    color: Theme.textMuted
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: profile.roleLine
                    font: Theme.smallFont
                    color: Theme.textMuted
                    elide: Text.ElideRight
                }
            }

            LmButton {
                Layout.alignment: root.wide ? Qt.AlignVCenter : Qt.AlignHCenter
                kind: "outline"
                iconName: "camera"
                text: "Ubah foto"
                busy: profile.uploading
                onClicked: photoChoice.open()
            }
        }
    }

    ShellModel {
        id: shellModel
    }

    LmCard {
        Layout.fillWidth: true
        padding: Theme.space6
        title: root.wide ? "Nama" : ""

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            LmTextField {
                id: nameField
                Layout.fillWidth: true
                label: root.wide ? "" : "Nama"
                placeholder: "Nama tampilan"
                maximumLength: 80
                text: profile.displayName
                enabled: !profile.savingName
                Accessible.name: "Nama"
                onAccepted: profile.saveName(text)
            }
            LmButton {
                Layout.alignment: Qt.AlignBottom
                text: "Simpan"
                busy: profile.savingName
                onClicked: profile.saveName(nameField.text)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: !root.wide
            spacing: Theme.space1
            LmFieldLabel { text: "Email" }
            Text {
                Layout.fillWidth: true
                text: profile.email
                font: Theme.bodyFont
                color: Theme.text
                elide: Text.ElideRight
            }
        }
    }

    LmCard {
        Layout.fillWidth: true
        visible: profile.hasEmployee || !root.wide
        padding: Theme.space2
        LmListRow {
            Layout.fillWidth: true
            objectName: "employeeCard"
            iconName: "person-badge"
            title: profile.hasEmployee ? "Data karyawan" : (Session.roleName || "Akun")
            subtitle: profile.hasEmployee ? profile.employeeLine : profile.roleLine
            clickable: profile.employeeAddress.length > 0
            trailing: LmBadge {
                visible: profile.hasEmployee
                text: profile.employeeActive ? "Aktif" : "Nonaktif"
                tone: profile.employeeActive ? "success" : "neutral"
            }
            onClicked: Router.navigate(profile.employeeAddress)
        }
    }

    LmCard {
        Layout.fillWidth: true
        visible: root.wide
        padding: Theme.space6
        title: "Pengaturan"

        LmSegmented {
            Layout.fillWidth: true
            label: "Tampilan"
            options: [
                { value: "light", label: "Terang" },
                { value: "dark", label: "Gelap" },
                { value: "system", label: "Sistem" }
            ]
            value: Appearance.choice
            onActivated: value => Appearance.choice = value
        }
        LmListRow {
            Layout.fillWidth: true
            title: "Kebijakan privasi"
            iconName: "shield"
            onClicked: Router.navigate("/privacy?from=lainnya")
        }
        LmButton {
            kind: "dangerOutline"
            iconName: "box-arrow-right"
            text: "Keluar"
            busy: Session.busy
            onClicked: Session.signOut()
        }
    }

    LmCard {
        Layout.fillWidth: true
        visible: root.wide && profile.owner
        padding: Theme.space6
        title: "Hapus akun"
        subtitle: "Ketik HAPUS untuk konfirmasi"
        LmButton {
            objectName: "deleteAccount"
            kind: "dangerOutline"
            text: "Hapus akun"
            onClicked: deleteDialog.open()
        }
    }

    LmButton {
        Layout.alignment: Qt.AlignHCenter
        visible: !root.wide && profile.owner
        kind: "quiet"
        text: "Hapus akun"
        onClicked: deleteDialog.open()
    }

    Text {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space2
        visible: root.wide
        horizontalAlignment: Text.AlignHCenter
        text: ShellRules.productLine()
        font: Theme.smallFont
        color: Theme.textSubtle
    }
}
