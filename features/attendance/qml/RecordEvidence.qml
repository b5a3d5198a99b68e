import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Attendance

// A record as evidence: photos, the detail rows, "Tandai sudah dicek", the
// "Koreksi" form and "Riwayat koreksi". The record screen puts the heading
// into the shell's header; the review desk's panel shows it here.
ColumnLayout {
    id: root

    required property AttendanceRecordModel model
    property bool showHeading: false
    // The header shows the heading but has no room for the pill (rail).
    property bool showPill: false
    // The desk's 420 px panel: smaller photos, stacked fields.
    property bool compact: false
    // A record that did not load says why here; a routed screen leaves that
    // to its ShellScreen.
    property bool showsLoadState: false

    spacing: Theme.space4

    LmStateView {
        Layout.fillWidth: true
        visible: root.showsLoadState && root.model.failed
        kind: root.model.notFound ? "empty" : "error"
        iconName: root.model.notFound ? "inbox" : ""
        compact: root.compact
        title: root.model.errorText
        actionLabel: root.model.notFound ? "" : "Coba lagi"
        onAction: root.model.retry()
    }

    LmCard {
        Layout.fillWidth: true
        visible: !root.model.hasRecord && !root.model.failed
        LmSkeletonRows {
            Layout.fillWidth: true
            count: 4
            showAvatar: false
        }
    }

    RowLayout {
        Layout.fillWidth: true
        visible: root.showHeading && root.model.hasRecord
        spacing: Theme.space3
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.model.headingTitle
                font: Theme.titleFont
                color: Theme.text
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.model.headingSubtitle
                font: Theme.smallFont
                color: Theme.textMuted
            }
        }
        LmStatusPill {
            visible: root.model.pillLabel.length > 0
            text: root.model.pillLabel
            tone: root.model.pillTone
        }
    }

    LmStatusPill {
        visible: root.showPill && !root.showHeading && root.model.hasRecord && root.model.pillLabel.length > 0
        text: root.model.pillLabel
        tone: root.model.pillTone
    }

    SelfieTiles {
        Layout.fillWidth: true
        visible: root.model.hasRecord
        model: root.model
        photoHeight: root.compact ? 150 : 220
    }

    LmCard {
        Layout.fillWidth: true
        visible: root.model.hasRecord
        padding: Theme.space5
        spacing: 0
        RecordDetails {
            Layout.fillWidth: true
            rows: root.model.details
        }
    }

    LmButton {
        Layout.fillWidth: root.compact
        visible: root.model.canMarkReviewed
        text: "Tandai sudah dicek"
        iconName: "check-lg"
        busy: root.model.marking
        enabled: !root.model.marking
        onClicked: root.model.markReviewed()
    }

    CorrectionCard {
        Layout.fillWidth: true
        visible: root.model.correctable
        record: root.model
        compact: root.compact
    }

    AdjustmentHistory {
        Layout.fillWidth: true
        visible: root.model.hasRecord && !root.model.placeholder
        adjustments: root.model.adjustments
    }
}
