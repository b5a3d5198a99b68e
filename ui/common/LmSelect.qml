pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common

// A labelled drop-down. `options` is a list of { value, label } (or plain
// strings); `value` is the chosen option's value. With no value chosen the
// box shows `placeholder` (e.g. "Pilih karyawan"), which cannot be chosen.
ColumnLayout {
    id: root

    property string label: ""
    property string placeholder: ""
    property string errorText: ""
    property string helperText: ""
    property var options: []
    property var value: undefined
    // Put before the chosen entry's label ("Urutkan: "), not before the
    // placeholder.
    property string valuePrefix: ""
    property alias field: combo
    readonly property bool invalid: errorText.length > 0
    readonly property var items: (options || []).map(o => (o !== null && typeof o === "object")
                                                        ? o : ({ value: o, label: String(o) }))

    signal activated(var value)

    objectName: label.length > 0 ? label : placeholder
    spacing: 6

    LmFieldLabel { text: root.label }

    T.ComboBox {
        id: combo
        Layout.fillWidth: true
        implicitWidth: 240
        implicitHeight: Theme.controlHeight
        model: root.items
        textRole: "label"
        valueRole: "value"
        currentIndex: root.items.findIndex(o => o.value === root.value)
        displayText: currentIndex < 0 ? root.placeholder : root.valuePrefix + currentText
        leftPadding: Theme.space3
        rightPadding: Theme.space3 + Theme.iconSize + Theme.space2
        font: Theme.bodyFont
        hoverEnabled: true

        Accessible.name: root.label.length > 0 ? root.label : root.placeholder
        Accessible.description: root.errorText

        onActivated: index => {
            root.value = root.items[index].value
            // Choosing breaks the index binding; tie it to the value again.
            currentIndex = Qt.binding(() => root.items.findIndex(o => o.value === root.value))
            root.activated(root.value)
        }

        contentItem: Text {
            text: combo.displayText
            font: combo.font
            color: combo.currentIndex < 0 ? Theme.placeholder : Theme.text
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        indicator: LmIcon {
            x: combo.width - width - Theme.space3
            y: (combo.height - height) / 2
            name: "chevron-down"
            size: 14
            color: Theme.textSubtle
        }
        background: LmInputBackground {
            focused: combo.activeFocus || combo.popup.visible
            hovered: combo.hovered
            invalid: root.invalid
            enabledState: combo.enabled
        }

        delegate: T.ItemDelegate {
            id: option
            required property var modelData
            required property int index
            width: ListView.view ? ListView.view.width : implicitWidth
            implicitHeight: 36
            leftPadding: Theme.space3
            rightPadding: Theme.space3
            highlighted: combo.highlightedIndex === index
            // An entry with enabled: false is shown (it may be the current
            // state) but cannot be chosen.
            enabled: option.modelData.enabled !== false
            hoverEnabled: true
            text: modelData.label
            objectName: modelData.label
            Accessible.role: Accessible.ListItem
            Accessible.name: modelData.label
            contentItem: RowLayout {
                spacing: Theme.space2
                Text {
                    Layout.fillWidth: true
                    text: option.text
                    font: Theme.bodyFont
                    color: option.enabled ? Theme.text : Theme.textSubtle
                    elide: Text.ElideRight
                }
                LmIcon {
                    visible: combo.currentIndex === option.index
                    name: "check-lg"
                    color: Theme.primary
                }
            }
            background: Rectangle {
                radius: Theme.radiusSm
                color: option.highlighted || option.hovered ? Theme.surfaceHover : "transparent"
            }
        }

        // Built on Templates with no style beneath: nothing replaces this item,
        // so creating it at once (its ids make it so) loses nothing.
        popup: T.Popup { // qmllint disable deferred-property-id
            y: combo.height + 4
            width: combo.width
            implicitHeight: Math.min(list.contentHeight + topPadding + bottomPadding, 320)
            padding: 4
            // Built on Templates with no style beneath: nothing replaces this item,
            // so creating it at once (its ids make it so) loses nothing.
            contentItem: ListView { // qmllint disable deferred-property-id
                id: list
                clip: true
                implicitHeight: contentHeight
                model: combo.popup.visible ? combo.delegateModel : null
                currentIndex: combo.highlightedIndex
                boundsBehavior: Flickable.StopAtBounds
            }
            background: Rectangle {
                radius: Theme.radiusMd
                color: Theme.surfaceRaised
                border.width: 1
                border.color: Theme.border
            }
        }
    }

    LmFieldMessage {
        errorText: root.errorText
        helperText: root.helperText
    }
}
