import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// "Pendapatan 7 hari": the takings of the home date and the six days before.
LmCard {
    id: root

    required property HomeModel home

    title: "Pendapatan 7 hari"
    objectName: "weekRevenue"

    actions: LmRouteLink {
        visible: root.home.reportsLink
        text: "Laporan"
        to: "/laporan"
    }

    WeekRevenueModel {
        id: week
        date: root.home.homeDate
    }

    Text {
        Layout.fillWidth: true
        visible: week.chartFailed
        text: week.failedText
        font: Theme.bodyFont
        color: Theme.dangerText
        wrapMode: Text.Wrap
    }
    LmSkeleton {
        Layout.fillWidth: true
        visible: !week.ready && !week.chartFailed
        implicitHeight: week.chartHeight
    }
    BarChart {
        Layout.fillWidth: true
        visible: week.ready
        label: "Pendapatan 7 hari"
        bars: week.bars
        chartHeight: week.chartHeight
    }
}
