import QtQuick
import QtQuick.Layouts
import Lumora.Common

// One signed-in device of an account: what it is, where from, when it was
// last used, and (for another person's account) a way to end it.
RowLayout {
    id: root

    required property var session
    property bool canRevoke: false
    property bool busy: false
    property bool revoking: false

    signal revoke()

    spacing: Theme.space3
    opacity: root.revoking ? 0.55 : 1

    Rectangle {
        Layout.alignment: Qt.AlignTop
        implicitWidth: 36
        implicitHeight: 36
        radius: Theme.radiusMd
        color: Theme.surfaceMuted
        LmIcon {
            anchors.centerIn: parent
            name: root.session.deviceKind === "phone" ? "phone"
                  : root.session.deviceKind === "computer" ? "laptop" : "question-circle"
            color: Theme.textMuted
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space2
            Text {
                Layout.fillWidth: !current.visible
                text: root.session.device
                font: Theme.bodyStrongFont
                color: Theme.text
                elide: Text.ElideRight
            }
            LmStatusPill {
                id: current
                visible: root.session.current
                text: "Sesi ini"
                tone: "primary"
                dot: false
            }
            Item { Layout.fillWidth: current.visible }
        }
        Text {
            Layout.fillWidth: true
            text: root.session.ip
            font: Theme.smallFont
            color: Theme.textMuted
            elide: Text.ElideRight
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.space3
            Repeater {
                model: [root.session.active, root.session.signedIn, root.session.expires]
                Text {
                    required property string modelData
                    text: modelData
                    font: Theme.captionFont
                    color: Theme.textSubtle
                }
            }
        }
    }
    LmButton {
        Layout.alignment: Qt.AlignVCenter
        visible: root.canRevoke
        text: "Cabut"
        kind: "outline"
        size: "sm"
        enabled: !root.busy
        busy: root.revoking
        Accessible.name: root.session.revokeName
        onClicked: root.revoke()
    }
}
