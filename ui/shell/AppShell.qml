import QtQuick
import Lumora.Common
import Lumora.Core
import Lumora.Shell

// The signed-in area: the sidebar (from 1280 px) or the rail, the header and
// the scrolling content in the width class of the path. The layout follows
// the window live; the routed screen survives a switch.
Rectangle {
    id: root

    readonly property var page: view.screen instanceof ShellScreen ? view.screen : null
    readonly property bool split: shell.presentation === "split"
    readonly property bool pageScrolls: !split && (page === null || page.scrolls)
    readonly property int padding: split ? 0 : (shell.sidebar ? Theme.space8 : Theme.space6)

    objectName: "appShell"
    color: Theme.background

    ShellCompanions {}

    ShellModel {
        id: shell
        width: root.width
        height: root.height
        path: Router.path
    }

    Sidebar {
        id: sidebar
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        visible: shell.sidebar
        model: shell
        onQuickCreate: quickCreate.open()
    }

    Rail {
        id: rail
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        visible: !shell.sidebar
        model: shell
        onQuickCreate: quickCreate.open()
    }

    Item {
        id: main
        anchors.left: shell.sidebar ? sidebar.right : rail.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        ShellHeader {
            id: header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            visible: shell.showsHeader
            height: visible ? implicitHeight : 0
            model: shell
            page: root.page
        }

        Flickable {
            id: scroller
            objectName: "contentScroll"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            contentWidth: width
            contentHeight: column.height + 2 * root.padding
            interactive: root.pageScrolls && contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Item {
                id: column
                x: Math.max(root.padding, (scroller.width - width) / 2)
                y: root.padding
                width: root.split ? scroller.width
                                  : Math.min(shell.contentWidth, scroller.width - 2 * root.padding)
                height: root.pageScrolls
                        ? Math.max(scroller.height - 2 * root.padding, view.implicitHeight)
                        : scroller.height - 2 * root.padding

                RouteView {
                    id: view
                    anchors.fill: parent
                }
            }
        }
    }

    // What the shell tells the screen about where it is drawn.
    Binding { target: root.page; when: root.page !== null; property: "layout"; value: shell.layout }
    Binding { target: root.page; when: root.page !== null; property: "presentation"; value: shell.presentation }
    Binding { target: root.page; when: root.page !== null; property: "navigationRoot"; value: shell.navigationRoot }

    Connections {
        target: Router
        function onNavigated() { scroller.contentY = 0 }
    }

    QuickCreateDialog {
        id: quickCreate
        entries: shell.quickCreateEntries
    }

    // Navigation feels instant: the screens' code is compiled as soon as the
    // navigation is known, their data one after another 1 500 ms after the
    // shell is first drawn.
    Timer {
        id: preloadDelay
        interval: 1500
        onTriggered: preloader.start()
    }
    Timer {
        id: preloader
        property int next: 0
        interval: 120
        repeat: true
        onTriggered: {
            const paths = shell.preloadPaths
            if (next >= paths.length) {
                stop()
                return
            }
            Router.prefetch(paths[next])
            next += 1
        }
    }
    Connections {
        target: root.Window.window
        enabled: !preloadDelay.running && preloader.next === 0 && !preloader.running
        function onFrameSwapped() { preloadDelay.start() }
    }
    function preloadScreens() {
        for (const path of shell.preloadPaths)
            Router.preloadScreen(path)
    }
    Connections {
        target: shell
        function onChanged() { root.preloadScreens() }
    }
    Component.onCompleted: preloadScreens()
}
