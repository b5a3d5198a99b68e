import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Jobs

// "Bagian kamu bulan ini": the viewer's job share in this month's pay.
LmCard {
    id: root

    required property JobsModel model

    objectName: "monthShare"
    visible: model.showsMonthShare
    spacing: Theme.space1

    Text {
        Layout.fillWidth: true
        text: "Bagian kamu bulan ini"
        font: Theme.smallFont
        color: Theme.textMuted
    }
    MoneyText {
        amount: root.model.monthShare
        pixelSize: Theme.fontTitle
        weight: Theme.weightSemiBold
    }
}
