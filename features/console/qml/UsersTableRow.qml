pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// One account in the list: a table row on wide windows, a small card on
// narrow ones. Pressing it (or Enter, or Space) opens the quick view.
Rectangle {
    id: root

    required property var account
    property bool wide: true

    signal quickView()

    implicitHeight: (root.wide ? wideRow.implicitHeight : narrowCard.implicitHeight) + 2 * Theme.space3
    color: hover.hovered || root.activeFocus ? Theme.surfaceHover : "transparent"
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: "Lihat cepat " + root.account.name
    Accessible.onPressAction: root.quickView()
    Keys.onReturnPressed: root.quickView()
    Keys.onEnterPressed: root.quickView()
    Keys.onSpacePressed: root.quickView()

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: root.quickView() }
    LmFocusRing { anchors.fill: parent; shown: root.activeFocus }
    LmDivider { anchors.top: parent.top; width: parent.width }

    component NameBlock: RowLayout {
        id: block
        required property var account
        spacing: Theme.space3
        LmAvatar {
            name: block.account.name
            size: 32
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space2
                // Its own width unless the row runs short; the spacer takes
                // the rest, so a short name is never cut for the pill's sake.
                Text {
                    Layout.preferredWidth: implicitWidth
                    Layout.minimumWidth: 0
                    Layout.maximumWidth: implicitWidth
                    text: block.account.name
                    font: Theme.bodyStrongFont
                    color: Theme.text
                    elide: Text.ElideRight
                }
                LmStatusPill {
                    id: selfPill
                    visible: block.account.self
                    text: "Kamu"
                    tone: "primary"
                    dot: false
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                Layout.fillWidth: true
                text: block.account.emailText
                font: Theme.smallFont
                color: block.account.email.length > 0 ? Theme.textMuted : Theme.textSubtle
                elide: Text.ElideRight
            }
        }
    }

    component LastSeen: RowLayout {
        id: seen
        required property var account
        spacing: Theme.space1
        Rectangle {
            visible: seen.account.online
            implicitWidth: 8
            implicitHeight: 8
            radius: 4
            color: Theme.success
        }
        Text {
            Layout.fillWidth: true
            text: seen.account.lastSeen
            font: Theme.smallFont
            color: seen.account.online ? Theme.successText
                   : seen.account.neverSeen ? Theme.textSubtle : Theme.text
            elide: Text.ElideRight
        }
    }

    RowLayout {
        id: wideRow
        visible: root.wide
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Theme.space4
        anchors.rightMargin: Theme.space4
        spacing: Theme.space3

        NameBlock {
            Layout.fillWidth: true
            Layout.preferredWidth: 200
            account: root.account
        }
        Item {
            Layout.preferredWidth: 140
            implicitHeight: kindPill.implicitHeight
            LmStatusPill {
                id: kindPill
                text: root.account.kindLabel
                tone: root.account.kindTone
                dot: false
            }
        }
        Item {
            Layout.preferredWidth: 160
            implicitHeight: orgLink.implicitHeight
            LmRouteLink {
                id: orgLink
                width: Math.min(implicitWidth, parent.width)
                visible: root.account.organizationId.length > 0
                to: root.account.organizationAddress
                text: root.account.organizationName
            }
            Text {
                visible: !orgLink.visible
                text: "—"
                color: Theme.textSubtle
                font: Theme.bodyFont
            }
        }
        Text {
            Layout.preferredWidth: 96
            text: root.account.role
            font: Theme.smallFont
            color: Theme.text
            elide: Text.ElideRight
        }
        Item {
            Layout.preferredWidth: 140
            implicitHeight: loginPill.implicitHeight
            LmStatusPill {
                id: loginPill
                visible: root.account.loginSet
                text: root.account.loginLabel
                tone: root.account.loginActive ? "success" : "danger"
            }
            Text {
                visible: !root.account.loginSet
                text: "—"
                color: Theme.textSubtle
                font: Theme.bodyFont
            }
        }
        LastSeen { Layout.preferredWidth: 120; account: root.account }
        Text {
            Layout.preferredWidth: 40
            text: String(root.account.sessions)
            font: Theme.bodyFont
            color: Theme.text
            HoverHandler { id: sessionsHover }
            ConsoleTip { shown: sessionsHover.hovered; text: root.account.sessionsTitle }
        }
        LmRouteLink {
            Layout.preferredWidth: 96
            to: root.account.address
            text: "Buka detail"
            Accessible.name: root.account.openName
        }
    }

    ColumnLayout {
        id: narrowCard
        visible: !root.wide
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Theme.space4
        anchors.rightMargin: Theme.space4
        spacing: Theme.space2

        NameBlock { Layout.fillWidth: true; account: root.account }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.space2
            LmStatusPill {
                text: root.account.kindLabel
                tone: root.account.kindTone
                dot: false
            }
            LmStatusPill {
                visible: root.account.loginSet
                text: root.account.loginLabel
                tone: root.account.loginActive ? "success" : "danger"
            }
        }
        Text {
            Layout.fillWidth: true
            visible: root.account.organizationName.length > 0
            text: root.account.organizationName + " · " + root.account.role
            font: Theme.smallFont
            color: Theme.textMuted
            elide: Text.ElideRight
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            LastSeen { Layout.fillWidth: true; account: root.account }
            Text {
                text: root.account.sessionsTitle
                font: Theme.captionFont
                color: Theme.textMuted
            }
            LmRouteLink {
                to: root.account.address
                text: "Buka detail"
                Accessible.name: root.account.openName
            }
        }
    }
}
