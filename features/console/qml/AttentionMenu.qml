pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Console

// "Perlu perhatian": a bell-like button with the number of open matters and
// a panel listing each kind with a count; a row opens the list it concerns.
LmIconButton {
    id: root

    required property ConsoleShellModel model
    signal navigateTo(string address)

    label: "Perlu perhatian"
    iconName: "exclamation-triangle"
    round: true
    badge: model.attentionBadge
    onClicked: panel.visible ? panel.close() : panel.open()

    T.Popup {
        id: panel
        objectName: "attentionPanel"
        x: root.width - width
        y: root.height + Theme.space2
        width: 340
        padding: Theme.space4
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
            spacing: Theme.space2
            Text {
                text: "Perlu perhatian"
                font: Theme.bodyStrongFont
                color: Theme.text
                Accessible.role: Accessible.Heading
            }
            Text {
                Layout.fillWidth: true
                visible: root.model.attention.length === 0
                text: "Semua aman. Tidak ada yang perlu ditindak."
                font: Theme.smallFont
                color: Theme.textMuted
                wrapMode: Text.Wrap
            }
            Repeater {
                model: root.model.attention
                T.AbstractButton {
                    id: row
                    required property var modelData
                    Layout.fillWidth: true
                    objectName: "attention-" + modelData.kind
                    Accessible.role: Accessible.Link
                    Accessible.name: modelData.count + " " + modelData.label
                    hoverEnabled: true
                    padding: Theme.space2
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    onClicked: {
                        panel.close()
                        root.navigateTo(modelData.target)
                    }
                    background: Rectangle {
                        radius: Theme.radiusMd
                        color: row.hovered ? Theme.surfaceHover : "transparent"
                    }
                    contentItem: RowLayout { // qmllint disable deferred-property-id
                        spacing: Theme.space3
                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: 32
                            implicitHeight: 24
                            radius: Theme.radiusPill
                            color: Theme.toneSoft(row.modelData.tone)
                            Text {
                                anchors.centerIn: parent
                                text: row.modelData.count
                                font: Theme.labelFont
                                color: Theme.toneText(row.modelData.tone)
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.label
                                font: Theme.labelFont
                                color: Theme.text
                                elide: Text.ElideRight
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.text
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
}
