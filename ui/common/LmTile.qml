import QtQuick
import QtQuick.Layouts
import Lumora.Common

// A figure tile for summaries ("Sisa kasbon", "Kasbon aktif"): a label, the
// value large (an amount when `amount` is set, else `value`), an optional
// caption, and an optional icon in a tinted square. `tone` colours the value
// (empty: normal text).
Rectangle {
    id: root

    property string label: ""
    property string value: ""
    property var amount: undefined
    property string caption: ""
    property string iconName: ""
    property string tone: ""
    property string iconTone: tone.length > 0 ? tone : "primary"
    property bool loading: false
    // Smaller figures for a value that is text rather than a number (a date range).
    property int valuePixelSize: Theme.fontHeading
    readonly property bool isMoney: amount !== undefined && amount !== null
    readonly property color valueColor: tone.length > 0 && tone !== "neutral" ? Theme.toneText(tone) : Theme.text

    objectName: label
    Accessible.role: Accessible.StaticText
    Accessible.name: loading ? label + ", Memuat…" : label + ", " + (isMoney ? Money.formatRupiah(amount) : value)

    implicitWidth: 160
    implicitHeight: layout.implicitHeight + 2 * Theme.space5
    radius: Theme.radiusLg
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: Theme.space5
        spacing: Theme.space2

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space2
            Text {
                Layout.fillWidth: true
                text: root.label
                font: Theme.labelFont
                color: Theme.textMuted
                elide: Text.ElideRight
            }
            Rectangle {
                visible: root.iconName.length > 0
                implicitWidth: 32
                implicitHeight: 32
                radius: Theme.radiusMd
                color: Theme.toneSoft(root.iconTone)
                LmIcon {
                    anchors.centerIn: parent
                    name: root.iconName
                    size: 16
                    color: Theme.toneText(root.iconTone)
                }
            }
        }
        LmSkeleton {
            visible: root.loading
            implicitWidth: 120
            implicitHeight: 28
        }
        MoneyText {
            visible: !root.loading && root.isMoney
            amount: root.isMoney ? root.amount : 0
            tabular: false
            pixelSize: Theme.fontHeading
            weight: Theme.weightBold
            color: root.valueColor
        }
        Text {
            visible: !root.loading && !root.isMoney
            text: root.value
            font.family: Theme.fontFamily
            font.pixelSize: root.valuePixelSize
            font.weight: Theme.weightBold
            color: root.valueColor
        }
        Text {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.caption
            font: Theme.smallFont
            color: Theme.textSubtle
            elide: Text.ElideRight
        }
        // A tile stretched to its row's tallest keeps its figures at the top.
        Item {
            Layout.fillHeight: true
        }
    }
}
