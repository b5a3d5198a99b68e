import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common

// One message: the unread dot, the title (bold while unread) over the body,
// and its age on the right.
T.AbstractButton {
    id: root

    property string title: ""
    property string body: ""
    property string time: ""
    property bool unread: false
    property string accessibleTitle: title

    objectName: title
    Accessible.role: Accessible.Button
    Accessible.name: body.length > 0 ? accessibleTitle + ", " + body : accessibleTitle
    Accessible.onPressAction: clicked()
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitWidth: 320
    implicitHeight: Math.max(56, content.implicitHeight + 2 * Theme.space3)
    leftPadding: Theme.space3
    rightPadding: Theme.space4
    topPadding: Theme.space3
    bottomPadding: Theme.space3

    background: Rectangle {
        color: root.down ? Theme.surfaceMuted : root.hovered ? Theme.surfaceHover : "transparent"
        radius: Theme.radiusMd
        LmFocusRing { shown: root.visualFocus; anchors.margins: 0 }
    }

    contentItem: RowLayout { // qmllint disable deferred-property-id
        id: content
        spacing: Theme.space3

        Item {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 6
            implicitWidth: 8
            implicitHeight: 8
            Rectangle {
                anchors.fill: parent
                visible: root.unread
                radius: 4
                color: Theme.primary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.title
                font: root.unread ? Theme.bodyStrongFont : Theme.bodyFont
                color: Theme.text
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                visible: root.body.length > 0
                text: root.body
                font: Theme.smallFont
                color: Theme.textMuted
                wrapMode: Text.Wrap
            }
        }
        Text {
            Layout.alignment: Qt.AlignTop
            visible: root.time.length > 0
            text: root.time
            font: Theme.captionFont
            color: Theme.textSubtle
        }
    }
}
