import QtQuick
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Shell

// A text link to an address. Resting the pointer on it or focusing it
// starts loading the linked screen; pressing it navigates.
T.AbstractButton {
    id: root

    property string to: ""
    property bool replace: false

    objectName: text
    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.onPressAction: clicked()
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    onHoveredChanged: if (hovered && to.length > 0) Router.prefetch(to)
    onActiveFocusChanged: if (activeFocus && to.length > 0) Router.prefetch(to)
    onClicked: {
        if (to.length === 0)
            return
        if (replace)
            Router.replace(to)
        else
            Router.navigate(to)
    }

    // Built on Templates with no style beneath: nothing replaces this item,
    // so creating it at once (its ids make it so) loses nothing.
    contentItem: Text { // qmllint disable deferred-property-id
        id: label
        text: root.text
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        font.weight: Theme.weightMedium
        font.underline: root.hovered
        color: root.down ? Theme.primaryPressed : Theme.primaryText
    }
    background: LmFocusRing { shown: root.visualFocus }
}
