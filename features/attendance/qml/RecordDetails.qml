pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Common

// The record's facts as label and value rows; "Status" shows a pill, a
// doubtful verdict its warning colour.
ColumnLayout {
    id: root

    required property var rows
    readonly property bool narrow: width < 340

    spacing: 0

    Repeater {
        model: root.rows
        delegate: ColumnLayout {
            id: detail
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: 0
            LmDivider {
                Layout.fillWidth: true
                visible: detail.index > 0
            }
            GridLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.space3
                Layout.bottomMargin: Theme.space3
                // A narrow column puts the value under its label.
                columns: root.narrow ? 1 : 3
                columnSpacing: Theme.space4
                rowSpacing: 2
                objectName: "detail-" + detail.modelData.key
                Accessible.role: Accessible.StaticText
                Accessible.name: detail.modelData.label + ": " + detail.modelData.value
                                 + (detail.modelData.note.length > 0 ? " · " + detail.modelData.note : "")
                Text {
                    Layout.preferredWidth: root.narrow ? -1 : 140
                    Layout.alignment: detail.modelData.pill ? Qt.AlignVCenter : Qt.AlignTop
                    text: detail.modelData.label
                    font: Theme.bodyFont
                    color: Theme.textMuted
                }
                Item { Layout.fillWidth: true; visible: detail.modelData.pill && !root.narrow }
                LmStatusPill {
                    Layout.alignment: root.narrow ? Qt.AlignLeft : Qt.AlignRight
                    visible: detail.modelData.pill
                    text: detail.modelData.value
                    tone: detail.modelData.tone
                }
                Text {
                    Layout.fillWidth: true
                    Layout.columnSpan: root.narrow ? 1 : 2
                    visible: !detail.modelData.pill
                    horizontalAlignment: root.narrow ? Text.AlignLeft : Text.AlignRight
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    font: Theme.bodyStrongFont
                    color: detail.modelData.tone === "warning" ? Theme.toneText("warning") : Theme.text
                    text: {
                        const value = root.escaped(detail.modelData.value)
                        if (detail.modelData.note.length === 0)
                            return value
                        return value + " · <font color=\"" + Theme.toneText(detail.modelData.noteTone) + "\">"
                               + root.escaped(detail.modelData.note) + "</font>"
                    }
                }
            }
        }
    }

    function escaped(text: string): string {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
