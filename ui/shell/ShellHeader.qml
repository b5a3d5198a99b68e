import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// The 64 px header above the content: back link on non-root paths, the
// title (the screen's own where allowed, else the route's), the badge and
// actions the screen offers, and the bell.
Rectangle {
    id: root

    required property ShellModel model
    property var page: null

    readonly property var allowed: model.headerSlots
    readonly property string shownTitle: allowed.title && page && page.title.length > 0 ? page.title
                                                                                          : Router.title
    readonly property string shownSubtitle: allowed.subtitle && page ? page.subtitle : ""
    // A narrow header keeps the title readable: actions shrink to their
    // icons and the bell to a normal control.
    readonly property bool narrow: width < 640

    // Actions that would squeeze the title below its minimum go to a row of
    // their own under it.
    readonly property real actionsRoom: row.width - row.spacing * 2 - bell.width
                                        - (back.visible ? back.width + row.spacing : 0)
                                        - titleText.Layout.minimumWidth
    readonly property bool actionsBelow: actions.active && actions.implicitWidth > actionsRoom

    objectName: "shellHeader"
    implicitHeight: 64 + (actionsBelow ? actions.implicitHeight + Theme.space3 : 0)
    color: Theme.background

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.border
    }

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 64
        anchors.leftMargin: root.model.sidebar ? Theme.space8 : Theme.space6
        anchors.rightMargin: root.model.sidebar ? Theme.space8 : Theme.space6
        spacing: Theme.space3

        LmIconButton {
            id: back
            visible: !root.model.navigationRoot
            label: "Kembali"
            iconName: "arrow-left"
            round: true
            onHoveredChanged: if (hovered) Router.prefetch(Router.backTarget())
            onClicked: Router.navigate(Router.backTarget())
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space2
                Text {
                    id: titleText
                    objectName: "pageTitle"
                    Layout.fillWidth: true
                    // Room for a short title in full, and for the start of a
                    // long one, whatever else shares the row.
                    Layout.minimumWidth: Math.min(implicitWidth, 140)
                    Layout.maximumWidth: badge.item === null ? Infinity : implicitWidth
                    text: root.shownTitle
                    font: Theme.titleFont
                    // A title a little too long steps down a size before it
                    // loses its end.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.fontBodyLarge - 1
                    color: Theme.text
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                }
                Loader {
                    id: badge
                    active: root.allowed.badge && root.page !== null && root.page.badge !== null
                    sourceComponent: active ? root.page.badge : null
                }
                Item {
                    Layout.fillWidth: true
                    visible: badge.item !== null
                }
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.shownSubtitle
                font: Theme.smallFont
                color: Theme.textMuted
                elide: Text.ElideRight
            }
        }

        Item {
            id: inlineSlot
            visible: actions.active && !root.actionsBelow
            implicitWidth: actions.implicitWidth
            implicitHeight: actions.implicitHeight
        }

        BellButton {
            id: bell
            large: !root.model.sidebar && !root.narrow
        }
    }

    Item {
        id: belowSlot
        anchors.left: row.left
        anchors.right: row.right
        anchors.top: row.bottom
        height: root.actionsBelow ? actions.implicitHeight : 0
    }

    HeaderActions {
        id: actions
        parent: root.actionsBelow ? belowSlot : inlineSlot
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        actions: root.allowed.actions && root.page !== null ? root.page.actions : null
        compact: root.narrow
    }
}
