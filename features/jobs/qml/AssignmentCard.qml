import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Jobs

// One person of the split: his name with the remove button, the rate that
// applies (or "Alokasi" when he has no job rates) and his percentage.
Rectangle {
    id: root

    required property NewJobModel model
    // {key, employeeId, name, percentText, shareRateId, rateChoices, hasRates}
    property var row: ({})

    objectName: "assignment " + (row?.name || "")
    implicitHeight: column.implicitHeight + 2 * Theme.space3
    radius: Theme.radiusMd
    color: Theme.surfaceMuted
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.space3
        spacing: Theme.space2

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space2
            LmAvatar {
                name: root.row?.name || ""
                size: 28
            }
            Text {
                Layout.fillWidth: true
                text: root.row?.name || ""
                font: Theme.bodyStrongFont
                color: Theme.text
                elide: Text.ElideRight
            }
            LmIconButton {
                label: "Hapus " + (root.row?.name || "")
                iconName: "trash"
                iconSize: 16
                size: 32
                onClicked: root.model.removeRow(root.row?.key || "")
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            LmSelect {
                Layout.fillWidth: true
                visible: root.row?.hasRates === true
                placeholder: "Umum"
                options: root.row?.rateChoices || []
                value: root.row?.shareRateId ?? ""
                onActivated: value => root.model.setRowRate(root.row?.key || "", value)
            }
            Text {
                Layout.fillWidth: true
                visible: root.row?.hasRates !== true
                text: "Alokasi"
                font: Theme.bodyFont
                color: Theme.textMuted
            }
            LmTextField {
                Layout.preferredWidth: 96
                objectName: "Persen " + (root.row?.name || "")
                placeholder: "0"
                text: root.row?.percentText || ""
                horizontalAlignment: TextInput.AlignRight
                maximumLength: 3
                inputMethodHints: Qt.ImhDigitsOnly
                field.Accessible.name: "Persen " + (root.row?.name || "")
                onTextEdited: root.model.setRowPercent(root.row?.key || "", text)
            }
            Text {
                text: "%"
                font: Theme.bodyStrongFont
                color: Theme.textMuted
            }
        }
    }
}
