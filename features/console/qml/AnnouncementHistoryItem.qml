import QtQuick
import QtQuick.Layouts
import Lumora.Common

// One sent announcement: what it said, to whom, how many read it, and the
// ways to reuse or withdraw it.
ColumnLayout {
    id: root

    required property var entry
    property bool busy: false
    property bool withdrawing: false
    property bool expanded: false

    signal reuse()
    signal withdraw()

    spacing: Theme.space2
    opacity: root.withdrawing ? 0.55 : 1

    LmDivider { Layout.fillWidth: true }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        Text {
            Layout.fillWidth: true
            text: root.entry.title
            font: Theme.bodyStrongFont
            color: Theme.text
            wrapMode: Text.Wrap
        }
        Text {
            text: root.entry.time
            font: Theme.captionFont
            color: Theme.textMuted
            HoverHandler { id: timeHover }
            ConsoleTip { shown: timeHover.hovered; text: root.entry.tooltip }
        }
    }
    Text {
        Layout.fillWidth: true
        text: root.entry.body
        font: Theme.smallFont
        color: Theme.textMuted
        wrapMode: Text.Wrap
        maximumLineCount: root.expanded ? 1000 : 2
        elide: Text.ElideRight
    }
    LmButton {
        visible: root.entry.long
        text: root.expanded ? "Ringkas" : "Selengkapnya"
        kind: "ghost"
        size: "sm"
        onClicked: root.expanded = !root.expanded
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.space2
        LmStatusPill {
            text: root.entry.audienceLabel
            tone: "primary"
            dot: false
        }
        LmStatusPill {
            text: root.entry.organizationsLabel
            tone: "neutral"
            dot: false
            HoverHandler { id: orgHover }
            ConsoleTip { shown: orgHover.hovered; text: root.entry.organizationsTooltip }
        }
        Text {
            height: 22
            verticalAlignment: Text.AlignVCenter
            text: root.entry.by
            font: Theme.captionFont
            color: Theme.textMuted
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space3
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 6
            radius: 3
            color: Theme.dark ? Theme.surfaceMuted : Theme.neutralSoft
            Accessible.role: Accessible.ProgressBar
            Accessible.name: root.entry.readName
            Rectangle {
                width: parent.width * root.entry.readWidth
                height: parent.height
                radius: parent.radius
                color: root.entry.complete ? Theme.success : Theme.primary
            }
        }
        Text {
            text: root.entry.readText
            font: Theme.captionFont
            color: Theme.textMuted
        }
        Text {
            text: root.entry.readPercentText
            font: Theme.labelFont
            color: root.entry.complete ? Theme.successText : Theme.text
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space2
        Item { Layout.fillWidth: true }
        LmButton {
            text: "Pakai lagi"
            kind: "outline"
            size: "sm"
            enabled: !root.busy
            onClicked: root.reuse()
        }
        LmButton {
            text: "Tarik"
            kind: "outline"
            size: "sm"
            busy: root.withdrawing
            enabled: !root.busy
            Accessible.name: root.entry.withdrawName
            onClicked: root.withdraw()
        }
    }
}
