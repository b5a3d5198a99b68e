pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Account

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// "/asisten-ai": the endpoint's address, creating a token (shown once),
// the active tokens and revoking them.
ShellScreen {
    id: root

    readonly property bool wide: layout === "sidebar"
    property string revokeId: ""

    objectName: "assistantScreen"
    model: assistant
    loadingRows: 3

    AssistantModel {
        id: assistant
        onCreated: nameField.text = ""
        onRevoked: revokeDialog.close()
    }

    LmCard {
        Layout.fillWidth: true
        padding: Theme.space6
        title: "Alamat MCP"
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            Text {
                objectName: "assistantAddress"
                Layout.fillWidth: true
                text: assistant.shownAddress
                font.family: "monospace"
                font.pixelSize: Theme.fontBody
                color: Theme.text
                elide: Text.ElideMiddle
            }
            LmButton {
                kind: "outline"
                text: root.wide ? "Salin alamat" : "Salin"
                Accessible.name: "Salin alamat"
                onClicked: assistant.copyAddress()
            }
        }
    }

    LmCard {
        Layout.fillWidth: true
        padding: Theme.space6
        title: "Buat token"
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            LmTextField {
                id: nameField
                Layout.fillWidth: true
                label: root.wide ? "" : "Nama token"
                Accessible.name: "Nama token"
                placeholder: root.wide ? "Nama token, mis. Claude Code" : "Claude Code"
                maximumLength: 40
                enabled: !assistant.creating && !assistant.atLimit
                onAccepted: assistant.create(text)
            }
            LmButton {
                Layout.alignment: Qt.AlignBottom
                objectName: "createToken"
                text: "Buat token"
                busy: assistant.creating
                enabled: assistant.canCreate(nameField.text)
                onClicked: assistant.create(nameField.text)
            }
        }
        Text {
            Layout.fillWidth: true
            visible: root.wide || assistant.atLimit
            text: "Maksimal 5 token aktif."
            font: Theme.smallFont
            color: Theme.textMuted
        }
    }

    TokenCard {
        Layout.fillWidth: true
        visible: assistant.createdToken.length > 0
        model: assistant
    }

    LmCard {
        Layout.fillWidth: true
        padding: Theme.space6
        title: "Token aktif"
        subtitle: assistant.countText

        Text {
            Layout.fillWidth: true
            visible: root.wide && assistant.activeCount === 0
            text: "Belum ada token aktif."
            font: Theme.bodyFont
            color: Theme.textMuted
        }

        Repeater {
            model: assistant.tokens
            RowLayout {
                id: row
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: Theme.space3
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: row.modelData.name // qmllint disable type
                        font: Theme.bodyStrongFont
                        color: Theme.text
                        elide: Text.ElideRight
                    }
                    Text {
                        Layout.fillWidth: true
                        text: row.modelData.line // qmllint disable type
                        Accessible.name: row.modelData.accessibleLine // qmllint disable type
                        font.family: "monospace"
                        font.pixelSize: Theme.fontSmall
                        color: Theme.textMuted
                        elide: Text.ElideRight
                    }
                }
                LmButton {
                    kind: "dangerOutline"
                    size: "sm"
                    text: "Cabut"
                    onClicked: {
                        root.revokeId = row.modelData.id // qmllint disable type
                        revokeDialog.open()
                    }
                }
            }
        }
    }

    LmDialog {
        id: revokeDialog
        objectName: "revokeDialog"
        title: "Cabut token ini?"
        text: "Asisten AI dengan token ini langsung putus."
        dismissable: !assistant.revoking
        buttons: [
            LmButton {
                kind: "outline"
                text: "Tutup"
                enabled: !assistant.revoking
                onClicked: revokeDialog.close()
            },
            LmButton {
                kind: "danger"
                text: "Cabut"
                busy: assistant.revoking
                onClicked: assistant.revoke(root.revokeId)
            }
        ]
    }
}
