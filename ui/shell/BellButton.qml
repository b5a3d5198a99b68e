import QtQuick
import Lumora.Common
import Lumora.Core
import Lumora.Shell

// The bell: opens the inbox with the way back, and shows the unread count
// from the `notifications` query (none when that query fails).
LmIconButton {
    id: root

    property bool large: false
    readonly property int unread: notifications.hasData && !notifications.failed
                                  && notifications.data.unread !== undefined
                                  ? notifications.data.unread : 0

    objectName: "bell"
    label: ShellRules.bellAccessibleName(unread)
    iconName: "bell"
    round: true
    size: large ? 48 : Theme.controlHeight
    iconSize: large ? 22 : Theme.iconSizeLg - 2
    badge: ShellRules.unreadBadgeText(unread)

    onHoveredChanged: if (hovered) Router.prefetch("/notifications")
    onClicked: Router.navigate(Router.formatAddress("/notifications", { from: Router.path }))

    Query {
        id: notifications
        key: ["notifications"]
        path: "/api/notifications"
        enabled: Session.hasToken
        refetchInterval: 60000
        refetchOnFocus: true
    }
}
