pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Notifications

// "/notifications": the inbox by day, newest first; a message opens its link.
ShellScreen {
    id: root

    objectName: "notificationsScreen"
    model: inbox
    loadingRows: 3
    actions: inbox.unread > 0 ? markAll : null

    NotificationsModel {
        id: inbox
        onFollow: address => Router.navigate(address)
    }

    // The shell header instantiates this Component in its own Loader, which
    // in Qt 6.4 refuses bound components; the ids resolve in this file.
    // qmllint disable unqualified
    Component {
        id: markAll
        LmButton {
            text: "Tandai semua dibaca"
            kind: "outline"
            iconName: "check-lg"
            enabled: !inbox.markingAll
            onClicked: inbox.markAllRead()
        }
    }
    // qmllint enable unqualified

    LmStateView {
        Layout.fillWidth: true
        visible: inbox.hasData && inbox.empty
        kind: "empty"
        iconName: "bell"
        title: "Belum ada notifikasi."
    }

    Repeater {
        model: inbox.groups
        delegate: ColumnLayout {
            id: group
            required property var modelData
            Layout.fillWidth: true
            spacing: Theme.space2
            LmSectionHeader {
                Layout.fillWidth: true
                title: group.modelData.label
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: rows.implicitHeight + 2 * Theme.space2
                radius: Theme.radiusLg
                color: Theme.surface
                border.width: 1
                border.color: Theme.border
                ColumnLayout {
                    id: rows
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Theme.space2
                    spacing: 0
                    Repeater {
                        model: group.modelData.rows
                        delegate: NotificationRow {
                            required property var modelData
                            Layout.fillWidth: true
                            title: modelData.title
                            body: modelData.body
                            time: modelData.time
                            unread: modelData.unread
                            accessibleTitle: modelData.accessibleTitle
                            onClicked: inbox.open(modelData.id, modelData.unread, modelData.link)
                        }
                    }
                }
            }
        }
    }
}
