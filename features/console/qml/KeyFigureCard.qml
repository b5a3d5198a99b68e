import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Console

// One key figure: label, the count (counting up to a new value), its change
// against the previous range and the daily trend. A series card toggles
// its series in the chart.
T.AbstractButton {
    id: root

    required property var figure
    property real shownValue: 0

    Component.onCompleted: shownValue = Qt.binding(() => root.figure.value)

    objectName: "figure-" + figure.key
    text: figure.label
    enabled: figure.series
    hoverEnabled: true
    focusPolicy: figure.series ? Qt.StrongFocus : Qt.NoFocus
    checkable: false
    Accessible.role: figure.series ? Accessible.CheckBox : Accessible.StaticText
    Accessible.checkable: figure.series
    Accessible.checked: figure.selected
    Accessible.name: figure.label + " " + figure.valueText
    implicitHeight: 132
    padding: Theme.space4

    Behavior on shownValue {
        NumberAnimation { duration: 700; easing.type: Easing.OutCubic }
    }

    background: Rectangle {
        radius: Theme.radiusLg
        color: root.hovered ? Theme.surfaceHover : Theme.surface
        border.width: root.figure.selected ? 2 : 1
        border.color: root.figure.selected ? Theme.toneColor(root.figure.tone) : Theme.border
        LmFocusRing { shown: root.visualFocus; anchors.margins: 0 }
    }

    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: Theme.space1
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space2
            Rectangle {
                visible: root.figure.series
                implicitWidth: 8
                implicitHeight: 8
                radius: 4
                color: Theme.toneColor(root.figure.tone)
            }
            Text {
                Layout.fillWidth: true
                text: root.figure.label
                font: Theme.labelFont
                color: Theme.textMuted
                elide: Text.ElideRight
            }
            Rectangle {
                implicitWidth: badgeText.implicitWidth + 2 * Theme.space2
                implicitHeight: 20
                radius: Theme.radiusPill
                color: Theme.toneSoft(root.figure.badgeTone)
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: root.figure.badgeText
                    font: Theme.captionFont
                    color: Theme.toneText(root.figure.badgeTone)
                }
                HoverHandler { id: badgeHover }
                ConsoleTip {
                    shown: badgeHover.hovered
                    text: "vs periode sebelumnya"
                }
            }
        }
        Text {
            text: ConsoleFormat.figure(Math.round(root.shownValue))
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontFigure - 4
            font.weight: Theme.weightBold
            color: Theme.text
        }
        Text {
            Layout.fillWidth: true
            visible: root.figure.hint.length > 0
            text: root.figure.hint
            font: Theme.captionFont
            color: Theme.textSubtle
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Sparkline {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 20
            visible: root.figure.hint.length === 0
            values: root.figure.trend
            lineColor: Theme.toneColor(root.figure.tone)
        }
    }
}
