import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// "Pratinjau aturan": what the service would decide for a clock-in at this
// branch now, by the rule it holds.
LmCard {
    id: root

    required property BranchModel model

    title: "Pratinjau aturan"

    Text {
        visible: root.model.previewLoading
        text: "Memuat…"
        font: Theme.bodyFont
        color: Theme.textMuted
    }
    Text {
        Layout.fillWidth: true
        visible: root.model.previewFailed
        text: "Gagal memuat tinjauan absensi. Coba lagi."
        font: Theme.bodyFont
        color: Theme.toneText("danger")
        wrapMode: Text.Wrap
    }
    LabelledRows {
        Layout.fillWidth: true
        visible: !root.model.previewLoading && !root.model.previewFailed
        rows: root.model.previewRows
    }
}
