import QtQuick
import QtQuick.Templates as T
import Lumora.Common

// A modal dialog centred over the window: title, text, content and footer
// buttons. Escape and a click outside close it unless `dismissable` is off
// (e.g. while a request runs).
T.Popup {
    id: root

    property string title: ""
    property string text: ""
    property bool dismissable: true
    default property alias content: panel.content
    property alias buttons: panel.buttons

    objectName: title
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(panel.implicitWidth, (parent ? parent.width : 480) - 2 * Theme.space4)
    modal: true
    dim: true
    focus: true
    padding: 0
    // Templates leave implicit sizes to the style; take the content's.
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    closePolicy: dismissable ? T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside : T.Popup.NoAutoClose

    // Built on Templates with no style beneath: nothing replaces this item,
    // so creating it at once (its ids make it so) loses nothing.
    contentItem: LmDialogPanel { // qmllint disable deferred-property-id
        id: panel
        Accessible.role: Accessible.Dialog
        Accessible.name: root.title
        title: root.title
        text: root.text
    }
    background: Item {}

    T.Overlay.modal: Rectangle { color: Theme.overlay }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.durationNormal; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: Theme.durationNormal; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.durationFast }
    }
}
