import QtQuick
import Lumora.Common
import Lumora.Shell

// A figure tile that opens an address when one is given.
LmTile {
    id: root

    property string to: ""

    Accessible.role: to.length > 0 ? Accessible.Button : Accessible.StaticText
    Accessible.name: label + " " + value
    Accessible.onPressAction: open()
    activeFocusOnTab: to.length > 0
    Keys.onReturnPressed: open()
    Keys.onSpacePressed: open()

    function open() {
        if (to.length > 0)
            Router.navigate(to)
    }

    HoverHandler {
        enabled: root.to.length > 0
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: if (hovered) Router.prefetch(root.to)
    }
    TapHandler {
        enabled: root.to.length > 0
        onTapped: root.open()
    }
    LmFocusRing {
        shown: root.activeFocus
        controlRadius: Theme.radiusLg
    }
}
