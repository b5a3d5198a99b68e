import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common

// A sheet that slides in from the bottom (`edge: "bottom"`, e.g. "Pilihan
// lain") or from the right (`edge: "right"`, a side panel). Title row with a
// close button "Tutup"; children stack in a column.
T.Popup {
    id: root

    property string title: ""
    property string edge: "bottom"
    property int sideWidth: 420
    property int maxBottomWidth: 640
    default property alias content: body.data
    // false while the sheet's request runs: neither Escape, a press outside
    // nor "Tutup" closes it then.
    property bool closable: true
    readonly property bool fromRight: edge === "right"
    readonly property real areaWidth: parent ? parent.width : 800
    readonly property real areaHeight: parent ? parent.height : 600

    objectName: title
    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    padding: 0
    // Templates leave implicit sizes to the style; take the content's.
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    closePolicy: closable ? T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside : T.Popup.NoAutoClose

    width: fromRight ? Math.min(sideWidth, areaWidth) : Math.min(maxBottomWidth, areaWidth)
    height: fromRight ? areaHeight : Math.min(implicitHeight, areaHeight * 0.85)
    // 0 = off screen, 1 = in place; animated instead of x and y, whose
    // bindings an animation would break.
    property real shown: 1
    x: fromRight ? areaWidth - width * shown : (areaWidth - width) / 2
    y: fromRight ? 0 : areaHeight - height * shown

    T.Overlay.modal: Rectangle { color: Theme.overlay }

    background: Rectangle {
        color: Theme.surfaceRaised
        radius: Theme.radiusXl
        border.width: Theme.dark ? 1 : 0
        border.color: Theme.border
        // Square the edge that touches the window.
        Rectangle {
            color: parent.color
            visible: true
            x: root.fromRight ? parent.width - Theme.radiusXl : 0
            y: root.fromRight ? 0 : parent.height - Theme.radiusXl
            width: root.fromRight ? Theme.radiusXl : parent.width
            height: root.fromRight ? parent.height : Theme.radiusXl
        }
    }

    // Built on Templates with no style beneath: nothing replaces this item,
    // so creating it at once (its ids make it so) loses nothing.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: Theme.space4
        Accessible.role: Accessible.Dialog
        Accessible.name: root.title
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space5
            Layout.leftMargin: Theme.space6
            Layout.rightMargin: Theme.space5
            Text {
                Layout.fillWidth: true
                text: root.title
                font: Theme.titleFont
                color: Theme.text
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            LmIconButton {
                label: "Tutup"
                iconName: "x-lg"
                iconSize: 16
                size: 32
                enabled: root.closable
                onClicked: root.close()
            }
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: root.fromRight
            Layout.leftMargin: Theme.space4
            Layout.rightMargin: Theme.space4
            Layout.bottomMargin: Theme.space5
            spacing: Theme.space1
        }
        Item {
            Layout.fillHeight: true
            visible: root.fromRight
        }
    }

    enter: Transition {
        NumberAnimation { property: "shown"; from: 0; to: 1; duration: Theme.durationNormal; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "shown"; from: 1; to: 0; duration: Theme.durationFast; easing.type: Easing.InCubic }
    }
}
