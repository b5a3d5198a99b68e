import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common

// The large amount box of the create screens: a fixed "Rp" prefix and the
// digits. size "md" (56 px box, 20 px text) or "lg" (64 px, 22 px bold).
// The text is always cleaned; read it with Money.parseRupiahInput.
ColumnLayout {
    id: root

    property string size: "md"
    property string label: ""
    property string placeholder: ""
    property string errorText: ""
    property string helperText: ""
    property alias text: input.text
    property alias field: input
    readonly property bool large: size === "lg"
    readonly property bool invalid: errorText.length > 0

    signal accepted()

    function focusField() { input.forceActiveFocus() }

    objectName: label.length > 0 ? label : placeholder
    spacing: 6

    LmFieldLabel { text: root.label }

    T.TextField {
        id: input
        Layout.fillWidth: true
        implicitWidth: 280
        implicitHeight: root.large ? 64 : 56
        leftPadding: Theme.space4 + prefix.implicitWidth + Theme.space2
        rightPadding: Theme.space4
        verticalAlignment: TextInput.AlignVCenter
        font.family: Theme.fontFamily
        font.pixelSize: root.large ? 22 : 20
        font.weight: root.large ? Theme.weightBold : Theme.weightSemiBold
        color: Theme.text
        selectionColor: Theme.primarySoft
        selectedTextColor: Theme.text
        selectByMouse: true
        hoverEnabled: true
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        EnterKey.type: Qt.EnterKeyDone
        Accessible.name: root.label.length > 0 ? root.label : root.placeholder
        Accessible.description: root.errorText
        onAccepted: root.accepted()

        background: LmInputBackground {
            radius: Theme.radiusLg
            focused: input.activeFocus
            hovered: input.hovered
            invalid: root.invalid
            enabledState: input.enabled
        }

        Text {
            id: prefix
            x: Theme.space4
            anchors.verticalCenter: parent.verticalCenter
            text: "Rp"
            font.family: Theme.fontFamily
            font.pixelSize: root.large ? 22 : 20
            font.weight: root.large ? Theme.weightSemiBold : Theme.weightMedium
            color: Theme.textSubtle
            Accessible.ignored: true
        }
        Text {
            x: input.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: input.text.length === 0 && input.preeditText.length === 0
            text: root.placeholder
            font: input.font
            color: Theme.placeholder
            Accessible.ignored: true
        }
    }

    LmFieldMessage {
        errorText: root.errorText
        helperText: root.helperText
    }

    property LmAmountEntry entry: LmAmountEntry { input: input }
}
