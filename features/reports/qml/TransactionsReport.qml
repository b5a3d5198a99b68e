import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Reports

// The transactions report: the month's revenue with its weeks, the payment
// mix beside it (below it in a narrow column), and the takings per cashier.
ColumnLayout {
    id: root

    required property ReportsModel model
    readonly property bool sideBySide: width >= 760

    spacing: Theme.space5

    GridLayout {
        Layout.fillWidth: true
        columns: root.sideBySide ? 2 : 1
        columnSpacing: Theme.space5
        rowSpacing: Theme.space5

        LmCard {
            Layout.fillWidth: true
            Layout.fillHeight: root.sideBySide
            Layout.alignment: Qt.AlignTop
            // The figure as shown, for flows that compare it with the export.
            readonly property string revenue: root.model.revenueText

            title: "Pendapatan"
            objectName: "reportRevenue"
            Text {
                Layout.fillWidth: true
                text: root.model.revenueText
                font.family: Theme.fontFamily
                font.pixelSize: root.width < 360 ? Theme.fontHeading : Theme.fontFigure
                font.weight: Theme.weightBold
                color: Theme.text
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: "Pendapatan " + text
            }
            BarChart {
                Layout.fillWidth: true
                Layout.topMargin: Theme.space2
                visible: root.model.weekBars.length > 0
                label: "Pendapatan per minggu"
                bars: root.model.weekBars
                chartHeight: root.model.chartHeight
            }
        }
        PaymentMixCard {
            Layout.fillWidth: !root.sideBySide
            Layout.preferredWidth: root.sideBySide ? 340 : -1
            Layout.alignment: Qt.AlignTop
            parts: root.model.mix
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.model.cashiers.count > 0
        spacing: Theme.space3
        LmSectionHeader {
            Layout.fillWidth: true
            title: "Per karyawan"
        }
        Flickable {
            id: tableScroll
            Layout.fillWidth: true
            implicitHeight: table.implicitHeight
            contentWidth: table.width
            contentHeight: table.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true
            LmTable {
                id: table
                width: Math.max(520, tableScroll.width)
                label: "Per karyawan"
                rows: root.model.cashiers
                columns: [
                    { title: "Kasir", role: "name", kind: "strong" },
                    { title: "Transaksi", role: "count", width: 160, align: "right" },
                    { title: "Jumlah", role: "amount", width: 200, align: "right" }
                ]
            }
        }
    }
}
