import QtQuick
import QtQuick.Templates as T
import Lumora.Common

// Makes a drawn area (a photo, a tile) pressable by pointer and keyboard
// alike: place it over the area (anchors.fill: parent). `label` is required:
// it is the accessible name and objectName, as the area itself shows no text.
T.AbstractButton {
    id: root

    required property string label
    property real radius: Theme.radiusMd

    objectName: label
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: clicked()

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    background: Item {
        // Inside the area: what it covers is often clipped to its edges.
        LmFocusRing {
            anchors.margins: 0
            shown: root.visualFocus
            controlRadius: root.radius - 3
        }
    }
    HoverHandler {
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
