import QtQuick
import QtQuick.Controls.Basic
import Lumora.Common

// The desktop layout of sign-in, registration and password reset: the brand
// panel on the left (43% of the window, 320 to 720 px) and, on the right, the
// screen centred in a column at most 380 px wide that scrolls when the window
// is short. The screen goes in as the content (a screen item or a Loader).
Rectangle {
    id: root

    default property alias content: slot.data
    readonly property int columnWidth: 380
    // Below this the window is too narrow for the panel; the form stays.
    readonly property bool showsBrand: width >= 760
    readonly property real brandWidth: showsBrand ? Math.min(720, Math.max(320, width * 0.43)) : 0

    objectName: "authLayout"
    color: Theme.background

    AuthBrandPanel {
        id: brand
        visible: root.showsBrand
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: root.brandWidth
    }

    Flickable {
        id: scroller
        objectName: "authScroll"
        anchors.left: brand.visible ? brand.right : parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: page.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Item {
            id: page
            width: scroller.width
            height: Math.max(scroller.height, slot.implicitHeight + 2 * Theme.space12)

            // Stretches whatever screen it holds to the column's width and
            // takes its height from it.
            Item {
                id: slot
                width: Math.min(root.columnWidth, parent.width - 2 * Theme.space6)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                implicitHeight: {
                    let h = 0
                    for (let i = 0; i < children.length; ++i)
                        h = Math.max(h, children[i].implicitHeight)
                    return h
                }
                height: implicitHeight

                function fit() {
                    for (let i = 0; i < children.length; ++i)
                        children[i].width = Qt.binding(() => slot.width)
                }
                onChildrenChanged: fit()
                Component.onCompleted: fit()
            }
        }
    }
}
