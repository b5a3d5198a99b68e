import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// "Tampilan": light, dark or the system's scheme; a choice applies at once.
LmDialog {
    id: root

    objectName: "appearanceDialog"
    title: "Tampilan"

    LmRadioGroup {
        // The popup itself is no item; UI tests find the dialog by this name.
        objectName: "appearanceDialog"
        Layout.fillWidth: true
        options: [
            { value: "light", label: ShellRules.appearanceLabel("light") },
            { value: "dark", label: ShellRules.appearanceLabel("dark") },
            { value: "system", label: ShellRules.appearanceLabel("system") }
        ]
        value: Appearance.choice
        onActivated: function(value) {
            Appearance.choice = value
            root.close()
        }
    }
}
