import QtQuick
import Lumora.Common
import Lumora.Shell

// The outlet of the routed screen inside a frame: the screen itself, or the
// pending, error, not-found and not-built-yet views in its place.
Item {
    id: root

    // The screen item once it is loaded (or the not-built-yet placeholder,
    // itself a ShellScreen); the shell reads its header parts.
    readonly property Item screen: showsScreen && loader.status === Loader.Ready ? loader.item
                                   : stateLoader.item instanceof ShellScreen
                                     ? stateLoader.item : null
    readonly property string wantedUrl: Router.status === "ready" ? Router.screenUrl : ""
    readonly property bool showsScreen: Router.status === "ready" && Router.screenUrl.length > 0
                                        && loader.status !== Loader.Error

    objectName: "routeView"
    implicitWidth: 480
    implicitHeight: {
        if (showsScreen)
            return loader.implicitHeight
        const shown = stateLoader.item
        return shown ? shown.implicitHeight : 0
    }

    function reload() {
        loader.source = ""
        loader.source = wantedUrl
    }

    // A retry builds the screen afresh even when its address stays.
    readonly property int revision: Router.revision

    onWantedUrlChanged: reload()
    onRevisionChanged: reload()

    Loader {
        id: loader

        objectName: "screenLoader"
        anchors.fill: parent
        visible: root.showsScreen
        onStatusChanged: {
            if (status === Loader.Error)
                console.warn("Lumora: screen failed to load:", source)
        }
    }

    Loader {
        id: stateLoader

        anchors.fill: parent
        active: !root.showsScreen
        sourceComponent: {
            switch (Router.status) {
            case "ready":
                return loader.status === Loader.Error ? errorView : placeholder
            case "error":
                return errorView
            case "notFound":
                return notFound
            default:
                return pending
            }
        }
    }

    Component {
        id: pending
        Item {
            implicitHeight: rows.implicitHeight
            LmSkeletonRows {
                id: rows
                width: parent.width
                count: 4
            }
        }
    }
    Component {
        id: errorView
        RouteErrorView {}
    }
    Component {
        id: notFound
        NotFoundView {}
    }
    Component {
        id: placeholder
        PlaceholderScreen {}
    }
}
