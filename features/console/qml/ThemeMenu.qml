pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Shell

// "Tema": light, dark or the system's; the stored choice is highlighted.
LmIconButton {
    id: root

    label: "Tema"
    iconName: Theme.dark ? "moon" : "sun"
    round: true
    onClicked: menu.visible ? menu.close() : menu.open()

    T.Popup {
        id: menu
        objectName: "themeMenu"
        x: root.width - width
        y: root.height + Theme.space2
        width: 200
        padding: Theme.space2
        focus: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
        implicitHeight: implicitContentHeight + topPadding + bottomPadding

        background: Rectangle {
            radius: Theme.radiusLg
            color: Theme.surfaceRaised
            border.width: 1
            border.color: Theme.border
        }

        contentItem: ColumnLayout { // qmllint disable deferred-property-id
            spacing: 2
            Repeater {
                model: [
                    { value: "light", label: "Terang", icon: "sun" },
                    { value: "dark", label: "Gelap", icon: "moon" },
                    { value: "system", label: "Ikuti sistem", icon: "display" }
                ]
                T.AbstractButton {
                    id: choice
                    required property var modelData
                    readonly property bool current: Appearance.choice === modelData.value
                    Layout.fillWidth: true
                    objectName: modelData.label
                    text: modelData.label
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: text
                    Accessible.checked: current
                    hoverEnabled: true
                    padding: Theme.space2
                    implicitHeight: 36
                    onClicked: {
                        Appearance.choice = modelData.value
                        menu.close()
                    }
                    background: Rectangle {
                        radius: Theme.radiusMd
                        color: choice.current ? Theme.primarySoft : choice.hovered ? Theme.surfaceHover : "transparent"
                    }
                    contentItem: RowLayout { // qmllint disable deferred-property-id
                        spacing: Theme.space2
                        LmIcon {
                            name: choice.modelData.icon
                            color: choice.current ? Theme.primaryText : Theme.textMuted
                        }
                        Text {
                            Layout.fillWidth: true
                            text: choice.text
                            font: choice.current ? Theme.bodyStrongFont : Theme.bodyFont
                            color: choice.current ? Theme.primaryText : Theme.text
                        }
                        LmIcon {
                            visible: choice.current
                            name: "check-lg"
                            color: Theme.primaryText
                        }
                    }
                }
            }
        }
    }
}
