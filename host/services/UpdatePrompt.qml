import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Native

// The update prompt, drawn once at the root of the interface. It follows the
// shared update state: shown from "available" on, unclosable while the
// download runs, and closing it otherwise dismisses the update.
LmDialog {
    id: root

    objectName: "updatePrompt"
    title: AppUpdate.promptTitle
    text: AppUpdate.promptText
    dismissable: AppUpdate.promptClosable

    function follow() {
        if (AppUpdate.promptVisible)
            open()
        else
            close()
    }

    Component.onCompleted: follow()
    onClosed: {
        if (AppUpdate.promptVisible && AppUpdate.promptClosable)
            AppUpdate.closePrompt()
    }

    Connections {
        target: AppUpdate
        function onStateChanged() { root.follow() }
    }

    LmProgressBar {
        objectName: "updateProgress"
        visible: AppUpdate.phase === "downloading"
        Layout.fillWidth: true
        // Unknown size: the bar stays at 0 while the text has no percent.
        value: Math.max(0, AppUpdate.percent) / 100
        label: AppUpdate.progressLabel
        Accessible.name: AppUpdate.progressLabel
    }

    // The footer is laid out here rather than through LmDialog's `buttons`,
    // whose row does not show buttons that are added while it is hidden.
    RowLayout {
        visible: AppUpdate.phase !== "downloading"
        Layout.fillWidth: true
        Layout.topMargin: Theme.space2
        spacing: Theme.space2
        Item { Layout.fillWidth: true }
        LmButton {
            kind: "outline"
            text: AppUpdate.dismissLabel
            visible: text.length > 0
            onClicked: AppUpdate.dismissUpdate()
        }
        LmButton {
            text: AppUpdate.confirmLabel
            visible: text.length > 0
            onClicked: AppUpdate.installUpdate()
        }
    }
}
