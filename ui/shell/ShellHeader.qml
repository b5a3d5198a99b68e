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

    objectName: "shellHeader"
    implicitHeight: 64
    color: Theme.background

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.border
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.model.sidebar ? Theme.space8 : Theme.space6
        anchors.rightMargin: root.model.sidebar ? Theme.space8 : Theme.space6
        spacing: Theme.space3

        LmIconButton {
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
                    objectName: "pageTitle"
                    Layout.fillWidth: badge.item === null
                    text: root.shownTitle
                    font: Theme.titleFont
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

        Loader {
            active: root.allowed.actions && root.page !== null && root.page.actions !== null
            sourceComponent: active ? root.page.actions : null
        }

        BellButton {
            large: !root.model.sidebar
        }
    }
}
