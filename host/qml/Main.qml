import QtQuick
import QtQuick.Controls.Basic
import Lumora.Common

// The main window. Its size, minimum size and title come from the window
// record (AppHost); the colours bind to the stored appearance, which is read
// before this window exists, so the first frame is already in the right scheme.
ApplicationWindow {
    id: root

    // The document drawn inside the window: the one place where the client's
    // content is attached. Empty shows the logo.
    property url contentSource
    // The in-app address the program was started with (without a start-up
    // token), for the content to open first; empty when none was given.
    property url initialAddress

    objectName: "main"
    visible: true
    color: Theme.background
    font.family: Theme.fontFamily

    Loader {
        id: rootContent

        objectName: "rootContent"
        anchors.fill: parent
        source: root.contentSource
    }

    Image {
        objectName: "logo"
        anchors.centerIn: parent
        visible: rootContent.status !== Loader.Ready
        source: Theme.dark ? "qrc:/lumora/logo/lumora-logo-dark.svg"
                           : "qrc:/lumora/logo/lumora-logo-light.svg"
        sourceSize.width: 220
                sourceSize.height: 181
    }
}
