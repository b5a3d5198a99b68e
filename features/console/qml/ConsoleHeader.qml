import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Console

// The console's header: the menu button on narrow windows, the page title,
// the API version, search, what needs attention and the theme.
Rectangle {
    id: root

    required property ConsoleShellModel model
    property bool narrow: false
    signal menuRequested()
    signal searchRequested()
    signal navigateTo(string address)

    objectName: "consoleHeader"
    implicitHeight: 64
    color: Theme.background

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.border
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.narrow ? Theme.space4 : Theme.space8
        anchors.rightMargin: root.narrow ? Theme.space4 : Theme.space8
        spacing: Theme.space2

        LmIconButton {
            visible: root.narrow
            label: "Buka menu"
            iconName: "list"
            round: true
            onClicked: root.menuRequested()
        }

        Text {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: root.model.title
            font: Theme.titleFont
            color: Theme.text
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }

        T.AbstractButton {
            id: versionPill
            visible: root.model.version.length > 0 && !root.narrow
            objectName: "apiVersion"
            text: "API " + root.model.version
            Accessible.role: Accessible.Link
            Accessible.name: text
            hoverEnabled: true
            implicitHeight: 28
            implicitWidth: pillText.implicitWidth + 2 * Theme.space3
            onClicked: root.navigateTo("/platform/system")
            background: Rectangle {
                LmFocusRing { shown: versionPill.visualFocus; controlRadius: Theme.radiusPill }
                radius: Theme.radiusPill
                color: versionPill.hovered ? Theme.surfaceHover : Theme.surfaceMuted
                border.width: 1
                border.color: Theme.border
            }
            contentItem: Text { // qmllint disable deferred-property-id
                id: pillText
                text: versionPill.text
                font.family: "monospace"
                font.pixelSize: Theme.fontCaption
                color: Theme.textMuted
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        LmIconButton {
            id: searchButton
            label: "Cari"
            iconName: "search"
            round: true
            onClicked: root.searchRequested()
            ConsoleTip {
                shown: searchButton.hovered
                text: "Cari usaha, pengguna, atau halaman… (⌘K)"
            }
        }

        AttentionMenu {
            model: root.model
            onNavigateTo: address => root.navigateTo(address)
        }

        ThemeMenu {}
    }
}
