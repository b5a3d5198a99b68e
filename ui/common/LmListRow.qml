import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common

// One row of a list: an avatar (`avatarName`) or an icon in a tinted square
// (`iconName`, `tone`), title and subtitle, then trailing text or any items
// put into `trailing`, and a chevron when the row opens something.
T.AbstractButton {
    id: root

    property string title: ""
    // A narrow row may let a long title run to more lines before eliding.
    property int titleLines: 1
    property string subtitle: ""
    // A subtitle that carries a verdict ("Telat") takes its tone's text colour.
    property string subtitleTone: ""
    property string trailingText: ""
    property string iconName: ""
    property string tone: "primary"
    property string avatarName: ""
    property url avatarSource: ""
    property bool showChevron: clickable
    property bool clickable: true
    // A record that no longer counts (a voided one) keeps its row, dimmed.
    property bool muted: false
    property alias trailing: trailingRow.data

    objectName: title
    Accessible.role: clickable ? Accessible.Button : Accessible.ListItem
    Accessible.name: subtitle.length > 0 ? title + ", " + subtitle : title
    Accessible.onPressAction: if (clickable) clicked()

    focusPolicy: clickable ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: clickable
    implicitWidth: 320
    implicitHeight: Math.max(56, layout.implicitHeight + 2 * Theme.space3)
    leftPadding: Theme.space4
    rightPadding: Theme.space4

    background: Rectangle {
        color: root.clickable && root.down ? Theme.surfaceMuted
                                           : root.clickable && root.hovered ? Theme.surfaceHover : "transparent"
        radius: Theme.radiusMd
        LmFocusRing { shown: root.visualFocus; anchors.margins: 0 }
    }

    // Built on Templates with no style beneath: nothing replaces this item,
    // so creating it at once (its ids make it so) loses nothing.
    contentItem: RowLayout { // qmllint disable deferred-property-id
        id: layout
        spacing: Theme.space3

        LmAvatar {
            visible: root.avatarName.length > 0 || String(root.avatarSource).length > 0
            name: root.avatarName
            source: root.avatarSource
            size: 36
        }
        Rectangle {
            visible: root.iconName.length > 0 && root.avatarName.length === 0
            implicitWidth: 36
            implicitHeight: 36
            radius: Theme.radiusMd
            color: Theme.toneSoft(root.tone)
            LmIcon {
                anchors.centerIn: parent
                name: root.iconName
                color: Theme.toneText(root.tone)
                size: 18
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.title
                font: Theme.bodyStrongFont
                color: root.muted ? Theme.textMuted : Theme.text
                elide: Text.ElideRight
                wrapMode: root.titleLines > 1 ? Text.Wrap : Text.NoWrap
                maximumLineCount: root.titleLines
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.subtitle
                font: Theme.smallFont
                color: root.subtitleTone.length > 0 ? Theme.toneText(root.subtitleTone) : Theme.textSubtle
                elide: Text.ElideRight
            }
        }
        Text {
            visible: text.length > 0
            text: root.trailingText
            font: Theme.smallFont
            color: Theme.textMuted
        }
        ColumnLayout {
            id: trailingRow
            spacing: 4
        }
        LmIcon {
            visible: root.showChevron
            name: "chevron-right"
            size: 14
            color: Theme.textSubtle
        }
    }
}
