import QtQuick
import QtQuick.Layouts
import Lumora.Common

// A row of the review desk: avatar and name, the review label or status as
// a pill, and at the end the clock-in with the day (or "Masuk") beneath.
// The chosen row is marked; choosing one shows it in the evidence panel.
LmListRow {
    id: root

    required property string id
    required property string name
    required property string label
    required property string tone
    required property string caption
    required property string time
    property bool selected: false
    property bool divider: false

    // Too narrow for a pill beside the name: the label goes beneath it.
    readonly property bool narrow: width < 480

    title: name
    subtitle: narrow ? label : ""
    subtitleTone: tone
    avatarName: name
    showChevron: false
    objectName: "deskRow-" + id
    Accessible.name: name + ", " + label + ", " + time + " " + caption
    Accessible.selected: selected

    trailing: [
        RowLayout {
            spacing: Theme.space3
            LmStatusPill {
                visible: !root.narrow
                text: root.label
                tone: root.tone
            }
            ColumnLayout {
                spacing: 0
                Text {
                    Layout.alignment: Qt.AlignRight
                    text: root.time
                    font: Theme.bodyStrongFont
                    color: Theme.text
                }
                Text {
                    Layout.alignment: Qt.AlignRight
                    text: root.caption
                    font: Theme.captionFont
                    color: Theme.textMuted
                }
            }
        }
    ]

    Rectangle {
        parent: root.background
        anchors.fill: parent
        radius: Theme.radiusMd
        color: Theme.primarySoft
        visible: root.selected
        z: -1
    }
    Rectangle {
        parent: root.background
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: Theme.space2
        anchors.bottomMargin: Theme.space2
        width: 3
        radius: 2
        color: Theme.primary
        visible: root.selected
    }
    Rectangle {
        parent: root.background
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: Theme.space4
        anchors.rightMargin: Theme.space4
        height: 1
        color: Theme.border
        visible: root.divider && !root.selected
    }
}
