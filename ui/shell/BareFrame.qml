import QtQuick
import Lumora.Common
import Lumora.Shell

// The whole window for one screen: disabled notice, onboarding, privacy,
// not-found, and any frame whose module is not built yet.
Rectangle {
    color: Theme.background
    objectName: "bareFrame"

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: Math.max(height, view.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        RouteView {
            id: view
            width: scroller.width
            height: Math.max(scroller.height, implicitHeight)
        }
    }
}
