import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Attendance

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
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
        recordId: Router.params.recordId || "" // qmllint disable type
    }

    // The shell header instantiates this Component in its own Loader, which
    // in Qt 6.4 refuses bound components; without the bound pragma qmllint
    // reports this file's ids as unqualified, though they resolve here.
    // qmllint disable unqualified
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
    // qmllint enable unqualified

    RecordEvidence {
        Layout.fillWidth: true
        model: record
        // Without a header (the rail's own-header screens) the body heads itself.
        showHeading: root.drawsOwnHeader
        showPill: root.layout !== "sidebar"
    }
}
