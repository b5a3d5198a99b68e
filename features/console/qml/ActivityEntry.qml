pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common

// One console log entry: the target's icon on the action's colour, the
// sentence with its linked (or struck-out) target, the time and the details.
RowLayout {
    id: root

    required property var entry
    property bool showEmail: true
    signal navigateTo(string address)

    spacing: Theme.space3

    Rectangle {
        Layout.alignment: Qt.AlignTop
        implicitWidth: 32
        implicitHeight: 32
        radius: 16
        color: Theme.toneSoft(root.entry.tone)
        LmIcon {
            anchors.centerIn: parent
            name: root.entry.icon
            size: 15
            color: Theme.toneText(root.entry.tone)
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 3

        Flow {
            Layout.fillWidth: true
            spacing: 4
            Accessible.role: Accessible.StaticText
            Accessible.name: root.entry.actor + " " + root.entry.action + " " + root.entry.target
            Text {
                text: root.entry.actor
                font: Theme.bodyStrongFont
                color: Theme.text
            }
            Text {
                text: root.entry.action
                font: Theme.bodyFont
                color: Theme.textMuted
            }
            T.AbstractButton {
                id: link
                visible: root.entry.target.length > 0 && root.entry.targetAddress.length > 0
                text: root.entry.target
                hoverEnabled: true
                Accessible.role: Accessible.Link
                Accessible.name: text
                implicitWidth: linkText.implicitWidth
                implicitHeight: linkText.implicitHeight
                onClicked: root.navigateTo(root.entry.targetAddress)
                background: LmFocusRing { shown: link.visualFocus; controlRadius: Theme.radiusSm }
                contentItem: Text { // qmllint disable deferred-property-id
                    id: linkText
                    text: link.text
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    font.weight: Theme.weightMedium
                    font.underline: link.hovered
                    color: Theme.primaryText
                }
            }
            Text {
                visible: root.entry.target.length > 0 && root.entry.targetAddress.length === 0
                text: root.entry.target
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                font.weight: Theme.weightMedium
                font.strikeout: root.entry.gone
                color: root.entry.gone ? Theme.textSubtle : Theme.text
            }
        }

        Text {
            id: when
            Layout.fillWidth: true
            text: root.entry.time
            font: Theme.captionFont
            color: Theme.textSubtle
            elide: Text.ElideRight
            HoverHandler { id: whenHover }
            ConsoleTip {
                shown: whenHover.hovered
                text: root.entry.tooltip
            }
        }

        Text {
            Layout.fillWidth: true
            text: root.entry.typeLabel + (root.showEmail && root.entry.actorEmail.length > 0
                                          ? " · " + root.entry.actorEmail : "")
            font: Theme.captionFont
            color: Theme.textMuted
            elide: Text.ElideRight
        }

        Flow {
            Layout.fillWidth: true
            visible: root.entry.chips.length > 0
            spacing: Theme.space1
            Repeater {
                model: root.entry.chips
                Rectangle {
                    id: chip
                    required property var modelData
                    readonly property bool change: modelData.from.length > 0 || modelData.to.length > 0
                    implicitWidth: chipRow.implicitWidth + 2 * Theme.space2
                    implicitHeight: 22
                    radius: Theme.radiusSm
                    color: Theme.surfaceMuted
                    border.width: 1
                    border.color: Theme.border
                    Accessible.role: Accessible.StaticText
                    Accessible.name: change ? modelData.label + ": " + modelData.from + " menjadi " + modelData.to
                                            : modelData.text
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 4
                        Text {
                            text: chip.change ? chip.modelData.label + ":" : chip.modelData.text
                            font: Theme.captionFont
                            color: Theme.textMuted
                        }
                        Text {
                            visible: chip.change
                            text: chip.modelData.from
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontCaption
                            font.strikeout: true
                            color: Theme.textSubtle
                        }
                        Text {
                            visible: chip.change
                            text: "→"
                            font: Theme.captionFont
                            color: Theme.textSubtle
                        }
                        Text {
                            visible: chip.change
                            text: chip.modelData.to
                            font: Theme.labelFont
                            color: Theme.text
                        }
                    }
                }
            }
        }
    }
}
