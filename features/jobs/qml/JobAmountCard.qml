import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Jobs

// "Ongkos kerja" with the status, the pencil when the amount may be changed,
// and why it may not once approved.
LmCard {
    id: root

    required property JobModel model
    property bool busy: false

    signal editRequested(string action)

    objectName: "amountCard"
    spacing: Theme.space2

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        Text {
            Layout.fillWidth: true
            text: "Ongkos kerja"
            font: Theme.smallFont
            color: Theme.textMuted
        }
        LmStatusPill {
            text: root.model.statusLabel
            tone: root.model.statusTone
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        MoneyText {
            Layout.fillWidth: true
            amount: root.model.amount
            // Millions still fit beside the pencil in a narrow card.
            pixelSize: root.width < 320 ? Theme.fontHeading : Theme.fontFigure
            weight: Theme.weightSemiBold
        }
        LmIconButton {
            visible: root.model.amountAction.length > 0
            label: JobTexts.action(root.model.amountAction === "amountOnly" ? "amountOnly" : "edit", true)
            iconName: "pencil"
            enabled: !root.busy
            onClicked: root.editRequested(root.model.amountAction)
        }
    }
    Text {
        Layout.fillWidth: true
        visible: text.length > 0
        text: root.model.amountLockedText
        font: Theme.smallFont
        color: Theme.textMuted
        wrapMode: Text.Wrap
    }
}
