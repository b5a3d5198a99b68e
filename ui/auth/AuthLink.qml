import QtQuick
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Shell

// An inline text link of the auth screens. Pressing it opens `address`
// through the router; its text is its objectName and accessible name.
T.AbstractButton {
    id: root

    property string address: ""
    property int pixelSize: Theme.fontSmall

    objectName: text
    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.onPressAction: clicked()

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    onClicked: if (address.length > 0) Router.navigate(address)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Text {
        id: label
        text: root.text
        font.family: Theme.fontFamily
        font.pixelSize: root.pixelSize
        font.weight: Theme.weightSemiBold
        font.underline: root.hovered
        color: root.down ? Theme.primaryPressed : root.hovered ? Theme.primaryHover : Theme.primary
    }

    background: Item {
        LmFocusRing {
            shown: root.visualFocus
            controlRadius: Theme.radiusSm
        }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
