import QtQuick
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// The console's frame around every page but the first operator's claim: the
// navigation (a fixed column on wide windows, a drawer on narrow ones), the
// header, the command palette, the shortcuts and the keyboard.
Rectangle {
    id: root

    readonly property bool wide: width >= 1024
    readonly property bool framed: Router.path !== "/platform/bootstrap"

    objectName: "consoleShell"
    color: Theme.background

    ConsoleShellModel {
        id: shell
        path: Router.path
    }

    ConsoleKeys {
        window: root.Window.window
        enabled: root.framed
        onTogglePalette: commandPalette.toggle()
        onShowHelp: shortcuts.open()
        onNavigate: address => root.go(address)
    }

    function go(address) {
        drawer.close()
        Router.navigate(address)
    }

    ConsoleSidebar {
        id: sidebar
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        visible: root.wide && root.framed
        width: visible ? 248 : 0
        model: shell
        onNavigateTo: address => root.go(address)
    }

    Item {
        id: main
        anchors.left: sidebar.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        ConsoleHeader {
            id: header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            visible: root.framed
            height: visible ? implicitHeight : 0
            model: shell
            narrow: !root.wide
            onMenuRequested: drawer.open()
            onSearchRequested: commandPalette.toggle()
            onNavigateTo: address => root.go(address)
        }

        Flickable {
            id: scroller
            objectName: "contentScroll"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            contentWidth: width
            contentHeight: column.height + 2 * column.y
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Item {
                id: column
                readonly property int padding: root.wide ? Theme.space8 : Theme.space4
                x: Math.max(padding, (scroller.width - width) / 2)
                y: padding
                width: Math.min(1280, scroller.width - 2 * padding)
                height: Math.max(scroller.height - 2 * padding, view.implicitHeight)

                RouteView {
                    id: view
                    anchors.fill: parent
                }
            }
        }
    }

    Connections {
        target: Router
        function onNavigated() {
            scroller.contentY = 0
            drawer.close()
        }
    }

    T.Drawer {
        id: drawer
        objectName: "consoleDrawer"
        edge: Qt.LeftEdge
        width: Math.min(288, root.width - Theme.space12)
        height: root.height
        interactive: !root.wide && root.framed
        modal: true
        dim: true
        // Holding focus is what lets Escape close it.
        focus: true
        padding: 0
        background: Item {}
        T.Overlay.modal: Rectangle { color: Theme.overlay }

        contentItem: ConsoleSidebar { // qmllint disable deferred-property-id
            model: shell
            drawer: true
            onNavigateTo: address => root.go(address)
            onCloseRequested: drawer.close()
        }
    }

    CommandPalette {
        id: commandPalette
        onShortcutsRequested: shortcuts.open()
        onNavigateTo: address => root.go(address)
    }

    ShortcutsDialog {
        id: shortcuts
        entries: shell.shortcuts
    }
}
