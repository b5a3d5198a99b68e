pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// The command palette: a search over organizations, users, pages and
// actions. Arrow keys (or the pointer) move the highlight, Enter runs the
// highlighted row and closes the palette; closing forgets text and
// highlight.
T.Popup {
    id: root

    signal navigateTo(string address)
    signal shortcutsRequested()

    function toggle() {
        if (visible)
            close()
        else
            open()
    }

    function run(entry) {
        if (!entry || entry.kind === undefined)
            return
        close()
        if (entry.kind === "navigate")
            root.navigateTo(entry.target)
        else if (entry.kind === "theme")
            Appearance.choice = Theme.dark ? "light" : "dark"
        else if (entry.kind === "shortcuts")
            root.shortcutsRequested()
    }

    objectName: "commandPalette"
    parent: T.Overlay.overlay
    x: Math.round(((parent ? parent.width : 0) - width) / 2)
    y: Math.round((parent ? parent.height : 0) * 0.12)
    width: Math.min(600, (parent ? parent.width : 600) - 2 * Theme.space4)
    height: Math.min(implicitHeight, (parent ? parent.height : 600) * 0.76)
    modal: true
    dim: true
    focus: true
    padding: 0
    implicitHeight: implicitContentHeight
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    onOpened: input.forceActiveFocus()

    CommandPaletteModel {
        id: finder
        open: root.visible
    }

    T.Overlay.modal: Rectangle { color: Theme.overlay }
    background: Rectangle {
        radius: Theme.radiusXl
        color: Theme.surfaceRaised
        border.width: 1
        border.color: Theme.border
    }

    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 0
        Accessible.role: Accessible.Dialog
        Accessible.name: "Pencarian"

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.space4
            spacing: Theme.space3
            LmIcon {
                name: "search"
                size: 18
                color: Theme.textMuted
            }
            TextInput {
                id: input
                objectName: "paletteInput"
                Layout.fillWidth: true
                activeFocusOnTab: true
                text: finder.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBodyLarge
                color: Theme.text
                selectionColor: Theme.primarySoft
                selectedTextColor: Theme.text
                clip: true
                Accessible.role: Accessible.EditableText
                Accessible.name: "Cari usaha, pengguna, atau halaman"
                onTextEdited: finder.text = text
                Keys.onDownPressed: finder.move(1)
                Keys.onUpPressed: finder.move(-1)
                Keys.onReturnPressed: root.run(finder.current())
                Keys.onEnterPressed: root.run(finder.current())

                Text {
                    anchors.fill: parent
                    visible: input.text.length === 0
                    text: "Cari usaha, pengguna, atau halaman…"
                    font: input.font
                    color: Theme.placeholder
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                implicitWidth: escText.implicitWidth + 2 * Theme.space2
                implicitHeight: 22
                radius: Theme.radiusSm
                color: Theme.surfaceMuted
                border.width: 1
                border.color: Theme.border
                Text {
                    id: escText
                    anchors.centerIn: parent
                    text: "Esc"
                    font: Theme.captionFont
                    color: Theme.textMuted
                }
            }
        }

        LmDivider {
            Layout.fillWidth: true
        }

        Text {
            Layout.fillWidth: true
            Layout.margins: Theme.space6
            visible: finder.entries.length === 0
            text: "Tidak ada yang cocok."
            horizontalAlignment: Text.AlignHCenter
            font: Theme.bodyFont
            color: Theme.textMuted
        }

        ListView {
            id: list
            objectName: "paletteResults"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 420)
            Layout.bottomMargin: Theme.space2
            visible: finder.entries.length > 0
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: finder.entries
            currentIndex: finder.highlight
            highlightFollowsCurrentItem: false
            onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
            Accessible.role: Accessible.List
            Accessible.name: "Hasil pencarian"

            delegate: Column {
                id: item
                required property var modelData
                required property int index
                width: list.width

                Text {
                    visible: item.modelData.sectionStart
                    leftPadding: Theme.space4
                    topPadding: Theme.space3
                    bottomPadding: Theme.space1
                    text: item.modelData.section
                    font: Theme.captionFont
                    color: Theme.textSubtle
                    Accessible.role: Accessible.Heading
                }

                T.AbstractButton {
                    id: rowButton
                    readonly property bool highlighted: finder.highlight === item.index
                    x: Theme.space2
                    width: parent.width - 2 * Theme.space2
                    implicitHeight: 40
                    objectName: "palette-" + item.modelData.label
                    text: item.modelData.label
                    hoverEnabled: true
                    Accessible.role: Accessible.ListItem
                    Accessible.name: item.modelData.label
                    Accessible.selected: highlighted
                    leftPadding: Theme.space3
                    rightPadding: Theme.space3
                    onHoveredChanged: if (hovered) finder.highlight = item.index
                    onClicked: root.run(item.modelData)

                    background: Rectangle {
                        radius: Theme.radiusMd
                        color: rowButton.highlighted ? Theme.primarySoft : "transparent"
                        LmFocusRing { shown: rowButton.visualFocus; anchors.margins: 0 }
                    }
                    contentItem: RowLayout { // qmllint disable deferred-property-id
                        spacing: Theme.space3
                        LmIcon {
                            name: item.modelData.icon
                            color: rowButton.highlighted ? Theme.primaryText : Theme.textMuted
                        }
                        Text {
                            Layout.fillWidth: true
                            text: item.modelData.label
                            font: Theme.bodyFont
                            color: rowButton.highlighted ? Theme.primaryText : Theme.text
                            elide: Text.ElideRight
                        }
                        Text {
                            Layout.maximumWidth: 220
                            visible: item.modelData.hint.length > 0
                            text: item.modelData.hint
                            font: Theme.captionFont
                            color: Theme.textMuted
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
