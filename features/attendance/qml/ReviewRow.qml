import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// A record waiting for review: avatar and name, the review label in the
// warning colour beneath, and at the end the day above the clock-in time.
LmListRow {
    id: root

    required property string id
    required property string name
    required property string label
    required property string caption
    required property string time
    required property string address
    property bool divider: false

    objectName: "reviewRow-" + id
    title: name
    subtitle: label
    subtitleTone: "warning"
    avatarName: name
    showChevron: true
    Accessible.name: name + ", " + label + ", " + caption + " " + time

    onHoveredChanged: if (hovered) Router.prefetch(address)
    onClicked: Router.navigate(address)

    trailing: [
        Text {
            Layout.alignment: Qt.AlignRight
            text: root.caption
            font: Theme.smallFont
            color: Theme.textMuted
        },
        Text {
            Layout.alignment: Qt.AlignRight
            text: root.time
            font: Theme.bodyStrongFont
            color: Theme.text
        }
    ]

    Rectangle {
        parent: root.background
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: Theme.space4
        anchors.rightMargin: Theme.space4
        height: 1
        color: Theme.border
        visible: root.divider
    }
}
