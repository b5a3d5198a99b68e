pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common

// One choice out of a few, each shown: `options` are { value, label,
// description? }; `value` is the chosen value.
ColumnLayout {
    id: root

    property string label: ""
    property string errorText: ""
    property var options: []
    property var value: undefined

    signal activated(var value)

    objectName: label
    spacing: Theme.space2
    Accessible.role: Accessible.Grouping
    Accessible.name: label

    LmFieldLabel { text: root.label }

    Repeater {
        model: root.options
        delegate: T.AbstractButton {
            id: option
            required property var modelData
            readonly property bool selected: root.value === modelData.value
            Layout.fillWidth: true
            implicitHeight: Math.max(28, content.implicitHeight + 8)
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            objectName: modelData.label
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.label
            Accessible.checkable: true
            Accessible.checked: selected
            Accessible.onPressAction: clicked()
            onClicked: {
                root.value = modelData.value
                root.activated(modelData.value)
            }

            // Built on Templates with no style beneath: nothing replaces this item,
            // so creating it at once (its ids make it so) loses nothing.
            contentItem: RowLayout { // qmllint disable deferred-property-id
                id: content
                spacing: Theme.space3
                FontMetrics { id: labelMetrics; font: Theme.bodyFont }
                Rectangle {
                    // Centred on the label's first line, which may wrap.
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: Math.max(0, Math.round((labelMetrics.height - implicitHeight) / 2))
                    implicitWidth: 18
                    implicitHeight: 18
                    radius: 9
                    color: Theme.surface
                    border.width: option.selected ? 5 : 1.5
                    border.color: option.selected ? Theme.primary
                                                  : option.hovered ? Theme.textSubtle : Theme.borderStrong
                    LmFocusRing { shown: option.visualFocus; controlRadius: 9 }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: option.modelData.label
                        font: Theme.bodyFont
                        color: Theme.text
                        wrapMode: Text.Wrap
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: option.modelData.description || ""
                        font: Theme.smallFont
                        color: Theme.textSubtle
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }

    LmFieldMessage { errorText: root.errorText }
}
