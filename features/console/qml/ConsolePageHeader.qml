import QtQuick
import QtQuick.Layouts
import Lumora.Common

// The head of a console page: eyebrow, title, subtitle and the page's
// actions on the right (below the text on narrow windows).
GridLayout {
    id: root

    property string eyebrow: ""
    property string title: ""
    property string subtitle: ""
    // A figure after the title, quieter than it ("Usaha  12").
    property string titleNote: ""
    default property alias actions: actionRow.data
    readonly property bool stacked: width < 720

    columns: stacked ? 1 : 2
    columnSpacing: Theme.space4
    rowSpacing: Theme.space3

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Text {
            visible: root.eyebrow.length > 0
            text: root.eyebrow.toUpperCase()
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontCaption
            font.weight: Theme.weightSemiBold
            font.letterSpacing: 0.8
            color: Theme.primaryText
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.title.length > 0
            spacing: Theme.space2
            Text {
                Layout.fillWidth: root.titleNote.length === 0
                text: root.title
                font: Theme.headingFont
                color: Theme.text
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: root.titleNote.length > 0 ? root.title + " " + root.titleNote : root.title
            }
            Text {
                Layout.fillWidth: true
                visible: root.titleNote.length > 0
                text: root.titleNote
                font: Theme.headingFont
                color: Theme.textSubtle
            }
        }
        Text {
            Layout.fillWidth: true
            visible: root.subtitle.length > 0
            text: root.subtitle
            font: Theme.bodyFont
            color: Theme.textMuted
            wrapMode: Text.Wrap
        }
    }
    Flow {
        id: actionRow
        Layout.alignment: root.stacked ? Qt.AlignLeft : (Qt.AlignRight | Qt.AlignVCenter)
        Layout.fillWidth: root.stacked
        Layout.maximumWidth: root.stacked ? root.width : root.width * 0.6
        spacing: Theme.space2
    }
}
