import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Lumora.Common

Window {
    id: window
    width: 1600
    height: 1000
    visible: true
    title: "Lumora — galeri komponen"
    color: Theme.background

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.implicitHeight + 2 * Theme.space8
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: page
            x: Theme.space8
            y: Theme.space8
            width: flick.width - 2 * Theme.space8
            spacing: Theme.space6

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space4
                Rectangle {
                    implicitWidth: 36
                    implicitHeight: 36
                    radius: Theme.radiusMd
                    color: Theme.primary
                    Text {
                        anchors.centerIn: parent
                        text: "L"
                        color: "white"
                        font.family: Theme.fontFamily
                        font.pixelSize: 20
                        font.weight: Theme.weightBold
                    }
                }
                ColumnLayout {
                    spacing: 0
                    Text {
                        text: "Lumora.Common"
                        font: Theme.headingFont
                        color: Theme.text
                    }
                    Text {
                        text: "Komponen, uang, dan tanggal — tema " + (Theme.dark ? "gelap" : "terang")
                        font: Theme.smallFont
                        color: Theme.textSubtle
                    }
                }
                Item { Layout.fillWidth: true }
                LmSegmented {
                    label: "Tema galeri"
                    options: [{ value: "", label: "Ikuti sistem" }, { value: "light", label: "Terang" },
                              { value: "dark", label: "Gelap" }]
                    value: ThemeMode.forced
                    onActivated: v => ThemeMode.forced = v
                }
            }

            GridLayout {
                Layout.fillWidth: true
                columns: page.width > 1500 ? 3 : 2
                columnSpacing: Theme.space6
                rowSpacing: Theme.space6

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    spacing: Theme.space6
                    ButtonsSection {}
                    FieldsSection {}
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    spacing: Theme.space6
                    ChoicesSection {}
                    DisplaySection {}
                    MoneySection {}
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    spacing: Theme.space6
                    OverlaysSection {}
                    DatesSection {}
                }
                TableSection {
                    Layout.columnSpan: page.width > 1500 ? 3 : 2
                    Layout.fillWidth: true
                }
            }
        }
    }
}
