pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.CashAdvances

// The advance's facts as label and value rows.
LmCard {
    id: root

    required property AdvanceModel model

    padding: Theme.space6
    spacing: 0

    Repeater {
        model: root.model.details
        delegate: ColumnLayout {
            id: detailRow
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: 0
            LmDivider {
                Layout.fillWidth: true
                visible: detailRow.index > 0
            }
            // Side by side where there is room; a narrow card puts the label
            // above its value so the value keeps whole words.
            GridLayout {
                readonly property bool stacked: root.width < 420
                Layout.fillWidth: true
                Layout.topMargin: detailRow.index > 0 ? Theme.space3 : 0
                Layout.bottomMargin: detailRow.index < root.model.details.length - 1 ? Theme.space3 : 0
                columns: stacked ? 1 : 2
                columnSpacing: Theme.space4
                rowSpacing: Theme.space1
                objectName: "detail-" + detailRow.modelData.key
                Text {
                    Layout.preferredWidth: parent.stacked ? -1 : 180
                    Layout.alignment: Qt.AlignTop
                    text: detailRow.modelData.label
                    font: Theme.bodyFont
                    color: Theme.textMuted
                }
                Text {
                    Layout.fillWidth: true
                    text: detailRow.modelData.value
                    font: Theme.bodyStrongFont
                    color: Theme.text
                    horizontalAlignment: parent.stacked ? Text.AlignLeft : Text.AlignRight
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
