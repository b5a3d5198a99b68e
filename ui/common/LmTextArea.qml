import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common

// A labelled multi-line text box (reasons, notes), growing from `minLines`.
ColumnLayout {
    id: root

    property string label: ""
    property string placeholder: ""
    property string errorText: ""
    property string helperText: ""
    property int minLines: 3
    property alias text: area.text
    property alias field: area
    property alias readOnly: area.readOnly
    readonly property bool invalid: errorText.length > 0

    signal editingFinished()

    function focusField() { area.forceActiveFocus() }

    objectName: label.length > 0 ? label : placeholder
    spacing: 6

    LmFieldLabel { text: root.label }

    T.TextArea {
        id: area
        Layout.fillWidth: true
        implicitWidth: 240
        implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                                 root.minLines * fontMetrics.lineSpacing + topPadding + bottomPadding)
        padding: Theme.space3
        font: Theme.bodyFont
        color: enabled ? Theme.text : Theme.textDisabled
        selectionColor: Theme.primarySoft
        selectedTextColor: Theme.text
        selectByMouse: true
        hoverEnabled: true
        wrapMode: TextEdit.Wrap
        // Tab moves on to the next control instead of typing a tab.
        Keys.onTabPressed: event => { nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason) }
        Keys.onBacktabPressed: event => { nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason) }

        Accessible.name: root.label.length > 0 ? root.label : root.placeholder
        Accessible.description: root.errorText
        onEditingFinished: root.editingFinished()

        FontMetrics { id: fontMetrics; font: area.font }

        background: LmInputBackground {
            focused: area.activeFocus
            hovered: area.hovered
            invalid: root.invalid
            enabledState: area.enabled
        }

        Text {
            x: area.leftPadding
            y: area.topPadding
            width: area.width - area.leftPadding - area.rightPadding
            visible: area.text.length === 0 && area.preeditText.length === 0
            text: root.placeholder
            font: area.font
            color: Theme.placeholder
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }

    LmFieldMessage {
        errorText: root.errorText
        helperText: root.helperText
    }
}
