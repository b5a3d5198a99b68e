import QtQuick
import QtQuick.Layouts
import Lumora.Common

// Asks before an action: title, text, "Batal" and the confirm button
// (`danger` for destructive actions). With `reasonRequired` it holds a reason
// box and confirms only from three characters. `confirmed(reason)` fires with
// the trimmed reason; the dialog stays open while the caller works (set
// `busy`) and the caller closes it, unless `closeOnConfirm` is set.
LmDialog {
    id: root

    property string confirmText: "Ya"
    property string cancelText: "Batal"
    property bool danger: false
    property bool busy: false
    property bool confirmEnabled: true
    property bool closeOnConfirm: false
    property bool reasonRequired: false
    property string reasonLabel: ""
    property string reasonPlaceholder: "Minimal 3 huruf"
    property alias reason: reasonBox.text
    readonly property bool canConfirm: confirmEnabled && !busy
                                       && (!reasonRequired || Texts.isReasonValid(reasonBox.text))

    signal confirmed(string reason)
    signal canceled()

    dismissable: !busy
    onAboutToShow: reasonBox.text = ""
    onOpened: if (reasonRequired) reasonBox.focusField()

    LmTextArea {
        id: reasonBox
        Layout.fillWidth: true
        visible: root.reasonRequired
        label: root.reasonLabel
        placeholder: root.reasonPlaceholder
        minLines: 3
    }

    buttons: [
        LmButton {
            kind: "outline"
            text: root.cancelText
            enabled: !root.busy
            onClicked: {
                root.canceled()
                root.close()
            }
        },
        LmButton {
            kind: root.danger ? "danger" : "primary"
            text: root.confirmText
            busy: root.busy
            enabled: root.canConfirm || root.busy
            onClicked: {
                root.confirmed(reasonBox.text.trim())
                if (root.closeOnConfirm)
                    root.close()
            }
        }
    ]
}
