import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common

// A labelled single-line text field: label above, error (or help) below,
// optional leading icon or prefix text, and for passwords a show/hide toggle
// named "Tampilkan kata sandi". objectName is the label (else the placeholder).
ColumnLayout {
    id: root

    property string label: ""
    property string placeholder: ""
    property string errorText: ""
    property string helperText: ""
    property string iconName: ""
    property string prefixText: ""
    property bool password: false
    property alias text: input.text
    property alias field: input
    property alias readOnly: input.readOnly
    property alias inputMethodHints: input.inputMethodHints
    property alias maximumLength: input.maximumLength
    property alias validator: input.validator
    property alias cursorPosition: input.cursorPosition
    property alias horizontalAlignment: input.horizontalAlignment
    property int enterKeyType: Qt.EnterKeyDefault
    readonly property bool invalid: errorText.length > 0

    signal accepted()
    signal editingFinished()
    signal textEdited()

    function focusField() { input.forceActiveFocus() }

    objectName: label.length > 0 ? label : placeholder
    spacing: 6

    LmFieldLabel { text: root.label }

    T.TextField {
        id: input
        Layout.fillWidth: true
        implicitWidth: 240
        implicitHeight: Theme.controlHeight

        leftPadding: Theme.space3 + (leading.visible ? leading.width + Theme.space2 : 0)
        rightPadding: Theme.space3 + (reveal.visible ? reveal.width : 0)
        verticalAlignment: TextInput.AlignVCenter
        font: Theme.bodyFont
        color: enabled ? Theme.text : Theme.textDisabled
        selectionColor: Theme.primarySoft
        selectedTextColor: Theme.text
        placeholderTextColor: Theme.placeholder
        selectByMouse: true
        hoverEnabled: true
        echoMode: root.password && !reveal.checked ? TextInput.Password : TextInput.Normal
        // Passwords stay out of predictive dictionaries and keyboard history.
        inputMethodHints: root.password ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                                        : Qt.ImhNone
        passwordCharacter: "•"
        EnterKey.type: root.enterKeyType

        Accessible.name: root.label.length > 0 ? root.label : root.placeholder
        Accessible.description: root.errorText

        onAccepted: root.accepted()
        onEditingFinished: root.editingFinished()
        onTextEdited: root.textEdited()

        background: LmInputBackground {
            focused: input.activeFocus
            hovered: input.hovered
            invalid: root.invalid
            enabledState: input.enabled
        }

        Row {
            id: leading
            visible: root.iconName.length > 0 || root.prefixText.length > 0
            x: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space1
            LmIcon {
                visible: root.iconName.length > 0
                anchors.verticalCenter: parent.verticalCenter
                name: root.iconName
                color: input.activeFocus ? Theme.primary : Theme.textSubtle
            }
            Text {
                visible: root.prefixText.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: root.prefixText
                font: Theme.bodyStrongFont
                color: Theme.textMuted
            }
        }

        Text {
            x: input.leftPadding
            width: input.width - input.leftPadding - input.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: input.text.length === 0 && input.preeditText.length === 0
            text: root.placeholder
            font: input.font
            color: Theme.placeholder
            elide: Text.ElideRight
            Accessible.ignored: true
        }

        LmIconButton {
            id: reveal
            visible: root.password
            label: "Tampilkan kata sandi"
            checkable: true
            iconName: checked ? "eye-slash" : "eye"
            size: input.height - 8
            iconSize: Theme.iconSize
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.TabFocus
        }
    }

    LmFieldMessage {
        errorText: root.errorText
        helperText: root.helperText
    }
}
