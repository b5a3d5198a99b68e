import QtQuick
import Lumora.Common
import Lumora.Auth

// Draws one auth screen the way the shell frames it: inside the auth layout
// (sign-in, registration, reset) or over the whole window (onboarding,
// disabled notice).
Item {
    id: root

    property url screen
    property bool framed: true
    property string theme: "light"

    onThemeChanged: ThemeMode.forced = theme
    Component.onCompleted: ThemeMode.forced = theme

    AuthLayout {
        anchors.fill: parent
        visible: root.framed
        Loader {
            source: root.framed ? root.screen : ""
        }
    }
    Loader {
        anchors.fill: parent
        active: !root.framed
        source: root.framed ? "" : root.screen
    }
}
