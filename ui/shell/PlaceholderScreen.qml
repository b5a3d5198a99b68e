import QtQuick
import QtQuick.Layouts
import Lumora.Shell

// A route whose screen is not built yet: its title as a plain state.
ShellScreen {
    objectName: "placeholderScreen"

    LmStateView {
        Layout.fillWidth: true
        kind: "empty"
        iconName: "hourglass-split"
        title: Router.title
    }
}
