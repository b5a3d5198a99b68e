import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// The root of a routed screen. The screen's items go into a column (use
// Layout.fillWidth); the header parts below are what a screen may offer the
// shell, which takes them where the layout allows it (ShellModel.headerSlots):
//   title     replaces the route's title (not on sidebar navigation roots)
//   subtitle  shown under the title in the rail's nested header
//   badge     a Component drawn next to the title (sidebar)
//   actions   a Component with buttons for the header's actions area
// Where the rail draws no header (its navigation roots), the screen shows
// the title, actions and bell at its own top.
Item {
    id: root

    property string title: ""
    property string subtitle: ""
    property Component badge: null
    property Component actions: null
    // false: the screen fills the visible area and scrolls by itself (lists
    // with their own views, split list and detail).
    property bool scrolls: true

    // Set by the shell.
    property string layout: ""
    property string presentation: ""
    property bool navigationRoot: false

    default property alias content: body.data
    readonly property bool shellScreen: true
    readonly property bool drawsOwnHeader: presentation === "screen"
    readonly property string shownTitle: title.length > 0 ? title : Router.title

    implicitWidth: body.implicitWidth
    implicitHeight: (ownHeader.visible ? ownHeader.height + Theme.space6 : 0) + body.implicitHeight

    ScreenHeader {
        id: ownHeader
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.drawsOwnHeader
        height: visible ? implicitHeight : 0
        title: root.shownTitle
        subtitle: root.subtitle
        actions: root.actions
    }

    ColumnLayout {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: ownHeader.visible ? ownHeader.bottom : parent.top
        anchors.topMargin: ownHeader.visible ? Theme.space6 : 0
        anchors.bottom: root.scrolls ? undefined : parent.bottom
        spacing: Theme.space6
    }
}
