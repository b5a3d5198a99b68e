import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common

// The pill that reloads a page and says when its data last arrived; its
// arrow spins while loading.
T.AbstractButton {
    id: root

    property string stamp: "Muat ulang"
    property bool busy: false

    objectName: "refreshPill"
    onBusyChanged: if (!busy) arrow.rotation = 0
    text: stamp
    Accessible.role: Accessible.Button
    Accessible.name: "Muat ulang. " + stamp
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    implicitHeight: Theme.controlHeightSm
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    leftPadding: Theme.space3
    rightPadding: Theme.space3

    background: Rectangle {
        radius: Theme.radiusPill
        color: root.hovered ? Theme.surfaceHover : Theme.surface
        border.width: 1
        border.color: Theme.border
        LmFocusRing { shown: root.visualFocus; anchors.margins: 0 }
    }
    contentItem: RowLayout { // qmllint disable deferred-property-id
        spacing: Theme.space2
        LmIcon {
            id: arrow
            name: "arrow-clockwise"
            size: 14
            color: Theme.textMuted
            RotationAnimator on rotation {
                running: root.busy
                loops: Animation.Infinite
                from: 0
                to: 360
                duration: 900
            }
        }
        Text {
            text: root.stamp
            font: Theme.labelFont
            color: Theme.textMuted
        }
    }
}
