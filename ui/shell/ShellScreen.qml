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
// `model` names the screen's ScreenModel: while its load failed (or, with
// loadingRows, while nothing has loaded) its state stands in for the items.
Item {
    id: root

    property string title: ""
    property string subtitle: ""
    property Component badge: null
    property Component actions: null
    // false: the screen fills the visible area and scrolls by itself (lists
    // with their own views, split list and detail).
    property bool scrolls: true
    // The screen's ScreenModel, whose load state the screen shows.
    property ScreenModel model: null
    // Skeleton rows in a card while the model loads; 0: the items draw
    // their own loading state.
    property int loadingRows: 0

    // Set by the shell.
    property string layout: ""
    property string presentation: ""
    property bool navigationRoot: false

    default property alias content: body.data
    readonly property bool shellScreen: true
    readonly property bool drawsOwnHeader: presentation === "screen"
    readonly property string shownTitle: title.length > 0 ? title : Router.title

    implicitWidth: body.implicitWidth
    implicitHeight: (ownHeader.visible ? ownHeader.height + Theme.space6 : 0)
                    + (loadState.visible ? loadState.implicitHeight : body.implicitHeight)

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

    ScreenState {
        id: loadState
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: body.top
        model: root.model
        loadingRows: root.loadingRows
    }

    ColumnLayout {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: ownHeader.visible ? ownHeader.bottom : parent.top
        anchors.topMargin: ownHeader.visible ? Theme.space6 : 0
        anchors.bottom: root.scrolls ? undefined : parent.bottom
        visible: !loadState.visible
        spacing: Theme.space6
    }
}
