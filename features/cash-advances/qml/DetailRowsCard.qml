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
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: detailRow.index > 0 ? Theme.space3 : 0
                Layout.bottomMargin: detailRow.index < root.model.details.length - 1 ? Theme.space3 : 0
                spacing: Theme.space4
                objectName: "detail-" + detailRow.modelData.key
                Text {
                    Layout.preferredWidth: 180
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
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
