import QtQuick
import QtQuick.Templates as T
import Lumora.Common

// The one button. kind: "primary", "outline", "quiet", "danger" or
// "dangerOutline" (a destructive action that is not the page's main one); size: "sm",
// "md" or "lg". While `busy` it reads "Memuat…" and ignores presses (callers
// still disable it while a request runs). objectName is the label, so a test
// driver finds the button by what it says. `compact` (set by a header short of
// room) leaves only the icon, with the label as tooltip and accessible name.
T.Button {
    id: root

    property string kind: "primary"
    property string size: "md"
    property string iconName: ""
    property bool busy: false
    property bool fillWidth: false
    property string busyText: "Memuat…"
    property bool compact: false
    // Whether the button can give up its label: headers look for this.
    readonly property bool shrinksToIcon: iconName.length > 0
    readonly property bool iconOnly: compact && shrinksToIcon

    readonly property bool solid: kind === "primary" || kind === "danger"
    readonly property color fillColor: {
        if (kind === "danger")
            return down ? Qt.darker(Theme.danger, 1.15) : hovered ? Theme.dangerHover : Theme.danger
        if (kind === "primary")
            return down ? Theme.primaryPressed : hovered ? Theme.primaryHover : Theme.primary
        if (kind === "outline" || kind === "dangerOutline")
            return down ? Theme.surfaceMuted : hovered ? Theme.surfaceHover : Theme.surface
        return down ? Theme.surfaceMuted : hovered ? Theme.surfaceHover : "transparent"
    }
    readonly property color labelColor: solid ? Theme.textOnPrimary
                                              : kind === "quiet" ? Theme.primary
                                              : kind === "dangerOutline" ? Theme.danger : Theme.text

    objectName: text
    Accessible.role: Accessible.Button
    Accessible.name: busy ? busyText : text
    Accessible.onPressAction: if (!busy) clicked()

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5

    implicitHeight: size === "sm" ? Theme.controlHeightSm : size === "lg" ? Theme.controlHeightLg : Theme.controlHeight
    implicitWidth: iconOnly ? implicitHeight : Math.max(implicitHeight, implicitContentWidth + leftPadding + rightPadding)
    leftPadding: size === "sm" ? Theme.space3 : size === "lg" ? Theme.space6 : Theme.space4
    rightPadding: leftPadding
    spacing: Theme.space2

    font.family: Theme.fontFamily
    font.pixelSize: size === "sm" ? Theme.fontSmall : size === "lg" ? Theme.fontBodyLarge : Theme.fontBody
    font.weight: Theme.weightSemiBold

    // Built on Templates with no style beneath: nothing replaces this item,
    // so creating it at once (its ids make it so) loses nothing.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: root.spacing
            LmSpinner {
                visible: root.busy
                anchors.verticalCenter: parent.verticalCenter
                color: root.labelColor
                size: root.font.pixelSize
            }
            LmIcon {
                visible: !root.busy && root.iconName.length > 0
                anchors.verticalCenter: parent.verticalCenter
                name: root.iconName
                color: root.labelColor
                size: root.size === "lg" ? Theme.iconSizeLg : Theme.iconSize
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: text.length > 0 && !root.iconOnly
                text: root.busy ? root.busyText : root.text
                font: root.font
                color: root.labelColor
                elide: Text.ElideRight
            }
        }
    }

    background: Rectangle {
        implicitHeight: root.implicitHeight
        radius: Theme.radiusMd
        color: root.fillColor
        border.width: root.kind === "outline" || root.kind === "dangerOutline" ? 1 : 0
        border.color: root.kind === "dangerOutline" ? Theme.danger
                                                    : root.hovered ? Theme.borderStrong : Theme.border
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
        LmFocusRing {
            shown: root.visualFocus
            controlRadius: Theme.radiusMd
        }
    }

    LmToolTip {
        shown: root.iconOnly && (root.hovered || root.visualFocus)
        delay: root.hovered ? 500 : 0
        text: root.busy ? root.busyText : root.text
    }

    // A busy button swallows presses and the keys that would press it.
    MouseArea {
        anchors.fill: parent
        enabled: root.busy
        acceptedButtons: Qt.AllButtons
        cursorShape: Qt.BusyCursor
    }
    Keys.onPressed: event => {
        if (root.busy && (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter))
            event.accepted = true
    }
    Keys.onReleased: event => {
        if (root.busy && (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter))
            event.accepted = true
    }
}
