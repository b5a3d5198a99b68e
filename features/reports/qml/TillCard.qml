import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// "Pendapatan hari ini": the cashier's till of the day and the way to
// record the next sale.
LmCard {
    id: root

    required property HomeModel home

    title: "Pendapatan hari ini"
    objectName: "tillCard"
    spacing: Theme.space3

    actions: Text {
        visible: till.ready
        text: till.countText
        font: Theme.labelFont
        color: Theme.textMuted
    }

    TakingsModel {
        id: till
        till: true
        date: root.home.homeDate
    }

    LmSkeleton {
        visible: !till.ready && !till.failed
        implicitWidth: 200
        implicitHeight: 36
    }
    Text {
        Layout.fillWidth: true
        visible: till.failed
        text: till.errorText
        font: Theme.bodyFont
        color: Theme.dangerText
        wrapMode: Text.Wrap
    }
    Text {
        Layout.fillWidth: true
        visible: till.ready
        text: till.totalText
        font.family: Theme.fontFamily
        font.pixelSize: root.width < 360 ? Theme.fontHeading : Theme.fontFigure
        font.weight: Theme.weightBold
        color: Theme.text
        elide: Text.ElideRight
    }
    RowLayout {
        Layout.fillWidth: true
        visible: till.ready
        spacing: Theme.space5
        Repeater {
            model: [
                { label: "Tunai", value: till.cashText, shown: true },
                { label: "Non-tunai", value: till.nonCashText, shown: true },
                { label: "Panjar", value: till.depositText, shown: till.showsDeposit }
            ]
            delegate: ColumnLayout {
                id: figure
                required property var modelData
                visible: figure.modelData.shown
                spacing: 0
                Text {
                    text: figure.modelData.label
                    font: Theme.captionFont
                    color: Theme.textSubtle
                }
                Text {
                    text: figure.modelData.value
                    font: Theme.bodyStrongFont
                    color: Theme.text
                }
            }
        }
    }
    LmButton {
        Layout.fillWidth: true
        visible: till.canCreate
        text: "Catat transaksi"
        iconName: "plus-lg"
        onClicked: Router.navigate("/transaksi/new")
    }
}
