pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Lumora.Common

// A segmented switch for filters and small mode choices. `options` are
// { value, label, count? }; a count shows as a small number after the label.
// `label` names the whole switch for assistive technology ("Saring kasbon").
Rectangle {
    id: root

    property string label: ""
    property var options: []
    property var value: undefined

    signal activated(var value)

    objectName: label
    Accessible.role: Accessible.PageTabList
    Accessible.name: label

    implicitWidth: row.implicitWidth + 8
    implicitHeight: 36
    radius: Theme.radiusMd
    color: Theme.surfaceMuted
    border.width: 1
    border.color: Theme.border

    Row {
        id: row
        anchors.fill: parent
        anchors.margins: 3
        spacing: 2

        Repeater {
            model: root.options
            delegate: T.AbstractButton {
                id: segment
                required property var modelData
                readonly property bool selected: root.value === modelData.value
                readonly property bool hasCount: modelData.count !== undefined && modelData.count !== null
                height: row.height
                implicitWidth: content.implicitWidth + 2 * Theme.space3
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                objectName: modelData.label
                Accessible.role: Accessible.PageTab
                Accessible.name: hasCount ? modelData.label + " " + modelData.count : modelData.label
                Accessible.checked: selected
                Accessible.onPressAction: clicked()
                onClicked: {
                    root.value = modelData.value
                    root.activated(modelData.value)
                }

                background: Rectangle {
                    radius: Theme.radiusSm
                    color: segment.selected ? Theme.surfaceRaised : segment.hovered ? Theme.surfaceHover : "transparent"
                    border.width: segment.selected ? 1 : 0
                    border.color: Theme.border
                    LmFocusRing { shown: segment.visualFocus; controlRadius: Theme.radiusSm }
                }
                // Built on Templates with no style beneath: nothing replaces this item,
                // so creating it at once (its ids make it so) loses nothing.
                contentItem: Item { // qmllint disable deferred-property-id
                    implicitWidth: content.implicitWidth
                    Row {
                        id: content
                        anchors.centerIn: parent
                        spacing: 6
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: segment.modelData.label
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontSmall
                            font.weight: segment.selected ? Theme.weightSemiBold : Theme.weightMedium
                            color: segment.selected ? Theme.text : Theme.textMuted
                        }
                        Rectangle {
                            visible: segment.hasCount
                            anchors.verticalCenter: parent.verticalCenter
                            implicitWidth: Math.max(18, countText.implicitWidth + 10)
                            implicitHeight: 18
                            radius: 9
                            color: segment.selected ? Theme.primarySoft : Theme.neutralSoft
                            Text {
                                id: countText
                                anchors.centerIn: parent
                                text: segment.hasCount ? String(segment.modelData.count) : ""
                                font.family: Theme.fontFamily
                                font.pixelSize: 11
                                font.weight: Theme.weightSemiBold
                                color: segment.selected ? Theme.primaryText : Theme.neutralText
                            }
                        }
                    }
                }
            }
        }
    }
}
