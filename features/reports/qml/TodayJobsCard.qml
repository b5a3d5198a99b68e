pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// "Pekerjaan hari ini": up to five of the viewer's jobs of the home date.
LmCard {
    id: root

    required property HomeModel home
    readonly property bool narrow: width < 400

    title: "Pekerjaan hari ini"
    objectName: "todayJobs"
    spacing: Theme.space2

    actions: [
        LmRouteLink {
            visible: root.home.sidebar || !jobs.canRecordJob
            text: root.home.sidebar && jobs.canRecordJob ? "Catat" : "Semua"
            to: root.home.sidebar && jobs.canRecordJob ? "/jobs/new" : "/jobs"
        }
    ]

    HomeListsModel {
        id: jobs
        list: "jobs"
        date: root.home.homeDate
        rail: !root.home.sidebar
    }

    Text {
        Layout.fillWidth: true
        visible: jobs.failed || (!jobs.ready && root.home.sidebar)
        text: jobs.failed ? jobs.errorText : "Memuat…"
        font: Theme.bodyFont
        color: jobs.failed ? Theme.dangerText : Theme.textSubtle
        wrapMode: Text.Wrap
    }
    LmSkeletonRows {
        Layout.fillWidth: true
        visible: !jobs.ready && !jobs.failed && !root.home.sidebar
        count: 2
    }
    Text {
        Layout.fillWidth: true
        visible: jobs.ready && jobs.rows.count === 0
        text: "Belum ada pekerjaan hari ini."
        font: Theme.bodyFont
        color: Theme.textMuted
    }
    Repeater {
        model: jobs.ready ? jobs.rows : null
        delegate: LmListRow {
            id: job
            required property var model
            Layout.fillWidth: true
            title: job.model.title
            // A narrow card has no room beside the title: amount and status
            // take the subtitle's place, in the status' tone.
            subtitle: root.narrow ? job.model.amount + " · " + job.model.status : job.model.subtitle
            subtitleTone: root.narrow ? job.model.tone : ""
            iconName: "briefcase"
            onClicked: Router.navigate(job.model.address)
            trailing: [
                Text {
                    visible: !root.home.sidebar && !root.narrow
                    text: job.model.amount
                    font: Theme.bodyStrongFont
                    color: Theme.text
                },
                LmStatusPill {
                    visible: !root.narrow
                    text: job.model.status
                    tone: job.model.tone
                }
            ]
        }
    }
    // The rail's button sits under the list, where its label fits a narrow
    // column.
    LmButton {
        Layout.fillWidth: true
        visible: !root.home.sidebar && jobs.canRecordJob
        text: "Catat pekerjaan"
        iconName: "plus-lg"
        onClicked: Router.navigate("/jobs/new")
    }
}
