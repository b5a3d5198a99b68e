import QtQuick
import QtQuick.Templates as T
import Lumora.Common

// A bare selection box for table rows: no visible label (the accessible
// name says what it chooses); `mixed` draws a dash for a partial choice.
T.CheckBox {
    id: root

    property string label: ""
    property bool mixed: false

    objectName: label
    Accessible.name: label
    Accessible.checkStateMixed: mixed
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
    implicitWidth: 28
    implicitHeight: 28

    indicator: Rectangle {
        anchors.centerIn: parent
        width: 18
        height: 18
        radius: 5
        readonly property bool filled: root.checked || root.mixed
        color: filled ? Theme.primary : Theme.surface
        border.width: filled ? 0 : 1.5
        border.color: root.hovered ? Theme.textSubtle : Theme.borderStrong
        LmIcon {
            anchors.centerIn: parent
            visible: parent.filled
            name: root.mixed && !root.checked ? "dash-lg" : "check-lg"
            size: 13
            color: Theme.textOnPrimary
        }
        LmFocusRing { shown: root.visualFocus; controlRadius: 5 }
    }
    contentItem: Item {}
}
