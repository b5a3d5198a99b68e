import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// "Transaksi hari ini" on a narrow rail: the day's total and count, opening
// the till's list.
LmCard {
    id: root

    required property HomeModel home

    title: "Transaksi hari ini"
    objectName: "transactionsToday"
    spacing: Theme.space1

    TakingsModel {
        id: day
        date: root.home.homeDate
    }

    Text {
        Layout.fillWidth: true
        text: day.failed ? day.errorText : day.totalText
        font: day.failed ? Theme.bodyFont : Theme.titleFont
        color: day.failed ? Theme.dangerText : Theme.text
        wrapMode: Text.Wrap
    }
    Text {
        visible: day.ready
        text: day.countText
        font: Theme.smallFont
        color: Theme.textSubtle
    }
    TapHandler {
        onTapped: Router.navigate("/transaksi")
    }
}
