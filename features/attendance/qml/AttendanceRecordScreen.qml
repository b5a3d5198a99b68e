import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Attendance

// "/attendance/{id}", "Bukti absensi": one record's evidence. The heading
// and pill go into the shell's header; where the header has no subtitle
// line (sidebar), the day stands next to the title instead.
ShellScreen {
    id: root

    objectName: "attendanceRecordScreen"
    model: record
    title: record.hasRecord ? record.headingTitle : ""
    subtitle: record.headingSubtitle
    badge: record.hasRecord ? headingBadge : null

    AttendanceRecordModel {
        id: record
        recordId: Router.params.recordId || ""
    }

    Component {
        id: headingBadge
        RowLayout {
            spacing: Theme.space2
            Text {
                visible: root.layout === "sidebar" && record.headingSubtitle.length > 0
                text: record.headingSubtitle
                font: Theme.bodyFont
                color: Theme.textMuted
            }
            LmStatusPill {
                visible: record.pillLabel.length > 0
                text: record.pillLabel
                tone: record.pillTone
            }
        }
    }

    RecordEvidence {
        Layout.fillWidth: true
        model: record
        // Without a header (the rail's own-header screens) the body heads itself.
        showHeading: root.drawsOwnHeader
        showPill: root.layout !== "sidebar"
    }
}
