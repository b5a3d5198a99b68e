import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// One entry in full: who, on what, when and why, then the record before
// and after side by side (stacked on narrow windows) and the metadata.
LmDialog {
    id: root

    required property AuditModel model
    property bool wide: true
    readonly property var entry: model.entry

    title: model.entryLoading || !entry.title ? "Detail" : entry.title
    onClosed: model.closeEntry()

    Text {
        visible: root.model.entryLoading
        text: "Memuat…"
        font: Theme.bodyFont
        color: Theme.textMuted
    }
    Text {
        Layout.fillWidth: true
        visible: root.model.entryError.length > 0
        text: root.model.entryError
        font: Theme.bodyFont
        color: Theme.toneText("danger")
        wrapMode: Text.Wrap
    }
    GridLayout {
        Layout.fillWidth: true
        visible: !!root.entry.title
        columns: 2
        columnSpacing: Theme.space4
        rowSpacing: Theme.space2
        Text { text: "Pelaku"; font: Theme.smallFont; color: Theme.textMuted }
        Text { Layout.fillWidth: true; text: root.entry.actor || ""; font: Theme.bodyFont; color: Theme.text; wrapMode: Text.Wrap }
        Text { text: "Entitas"; font: Theme.smallFont; color: Theme.textMuted }
        Text { Layout.fillWidth: true; text: root.entry.entity || ""; font: Theme.bodyFont; color: Theme.text; wrapMode: Text.WrapAnywhere }
        Text { text: "Waktu"; font: Theme.smallFont; color: Theme.textMuted }
        Text { Layout.fillWidth: true; text: root.entry.time || ""; font: Theme.bodyFont; color: Theme.text }
        Text { visible: !!root.entry.reason; text: "Alasan"; font: Theme.smallFont; color: Theme.textMuted }
        Text { Layout.fillWidth: true; visible: !!root.entry.reason; text: root.entry.reason || ""; font: Theme.bodyFont; color: Theme.text; wrapMode: Text.Wrap }
        Text { visible: !!root.entry.changed; text: "Berubah"; font: Theme.smallFont; color: Theme.textMuted }
        Text { Layout.fillWidth: true; visible: !!root.entry.changed; text: root.entry.changed || ""; font: Theme.bodyFont; color: Theme.text; wrapMode: Text.Wrap }
    }
    GridLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: root.wide ? 720 : 320
        visible: !!root.entry.title
        columns: root.wide ? 2 : 1
        columnSpacing: Theme.space3
        rowSpacing: Theme.space3
        SnapshotBox {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            title: "Sebelum"
            text: root.entry.before || ""
        }
        SnapshotBox {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            title: "Sesudah"
            text: root.entry.after || ""
        }
    }
    SnapshotBox {
        Layout.fillWidth: true
        visible: !!root.entry.title
        title: "Metadata"
        text: root.entry.metadata || ""
    }

    buttons: [
        LmButton {
            kind: "outline"
            text: "Tutup detail"
            onClicked: root.close()
        }
    ]
}
