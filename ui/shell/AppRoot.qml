import QtQuick
import Lumora.Common
import Lumora.Shell
import Lumora.Native

// The root of the interface: the frame of the current route (app shell,
// auth layout, console or the bare window), the toast area and the update
// prompt. A frame that cannot be drawn gives way to the fault view.
Item {
    id: root

    // The address opened first (empty: the program's start address, else
    // "/"); the guards decide where it really leads.
    property string startAddress: ""
    property bool faulted: false
    property bool firstFrameSeen: false

    objectName: "appRoot"

    function fault(details: string) {
        console.error("Lumora render error", details)
        faulted = true
    }

    Loader {
        id: frame

        objectName: "routeFrame"
        anchors.fill: parent
        active: !root.faulted
        source: Router.frameUrl(Router.layout)
        onStatusChanged: {
            if (status === Loader.Error) {
                const component = Qt.createComponent(source)
                root.fault(component.errorString())
            }
        }
    }

    // Until the first route is decided (the token store may take up to
    // 400 ms) the window shows a quiet loading state.
    LmSkeletonRows {
        anchors.centerIn: parent
        width: Math.min(480, parent.width - 2 * Theme.space8)
        visible: Router.status === "starting" && !root.faulted
        count: 3
    }

    FaultView {
        anchors.fill: parent
        visible: root.faulted
        onRetry: {
            Router.reloadInterface()
            root.faulted = false
        }
    }

    ToastArea {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.space6
        width: Math.min(460, parent.width - 2 * Theme.space4)
    }

    UpdatePrompt {}

    Connections {
        target: root.Window.window
        enabled: !root.firstFrameSeen
        function onFrameSwapped() {
            root.firstFrameSeen = true
            AppUpdate.scheduleAutomaticCheck()
        }
    }

    Component.onCompleted: Router.start(startAddress)
}
