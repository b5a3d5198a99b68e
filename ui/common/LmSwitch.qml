import QtQuick
import QtQuick.Templates as T
import Lumora.Common

// An on/off switch with its label at the start; `large` for a setting that
// stands alone in its row. objectName and accessible name are the label.
T.Switch {
    id: root

    property bool large: false
    readonly property int trackWidth: large ? 52 : 40
    readonly property int trackHeight: large ? 30 : 22

    objectName: text
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: checked
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    spacing: Theme.space3
    opacity: enabled ? 1 : 0.5
    padding: 0
    font: Theme.bodyFont
    implicitWidth: label.implicitWidth + (text.length > 0 ? spacing : 0) + trackWidth
    implicitHeight: Math.max(trackHeight, label.implicitHeight)

    indicator: Rectangle {
        x: root.width - width
        y: (root.height - height) / 2
        width: root.trackWidth
        height: root.trackHeight
        radius: height / 2
        color: root.checked ? Theme.primary : Theme.borderStrong
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
        Rectangle {
            readonly property int inset: 3
            x: root.checked ? parent.width - width - inset : inset
            y: inset
            width: parent.height - 2 * inset
            height: width
            radius: width / 2
            color: Theme.textOnPrimary
            Behavior on x { NumberAnimation { duration: Theme.durationFast; easing.type: Easing.OutCubic } }
        }
        LmFocusRing { shown: root.visualFocus; controlRadius: parent.radius }
    }
    // Built on Templates with no style beneath: nothing replaces this item,
    // so creating it at once (its ids make it so) loses nothing.
    contentItem: Text { // qmllint disable deferred-property-id
        id: label
        rightPadding: root.trackWidth + root.spacing
        text: root.text
        font: root.font
        color: Theme.text
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
}
