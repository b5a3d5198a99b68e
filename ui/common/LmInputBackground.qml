import QtQuick
import Lumora.Common

// The box behind text fields, selects and amount entries.
Rectangle {
    id: root
    property bool focused: false
    property bool keyboardFocus: false
    property bool hovered: false
    property bool invalid: false
    property bool enabledState: true

    radius: Theme.radiusMd
    color: enabledState ? Theme.surface : Theme.surfaceMuted
    border.width: focused ? 1.5 : 1
    border.color: invalid ? Theme.danger
                          : focused ? Theme.primary
                                    : hovered ? Theme.borderStrong : Theme.border

    LmFocusRing {
        shown: root.focused
        controlRadius: root.radius
        border.color: root.invalid ? Theme.dangerSoft : Theme.focusRing
        border.width: 3
        anchors.margins: -3
    }
}
