import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// The cashier's "Pekerjaan belum diterima", with its count.
LmCard {
    id: root

    padding: Theme.space2
    objectName: "pendingJobs"

    NeedActionModel {
        id: actions
    }

    LmListRow {
        Layout.fillWidth: true
        title: "Pekerjaan belum diterima"
        subtitle: actions.pendingJobsFailed ? "Terjadi kesalahan" : ""
        subtitleTone: "danger"
        iconName: "briefcase"
        tone: "warning"
        onClicked: Router.navigate("/jobs")
        trailing: LmBadge {
            visible: actions.pendingJobs > 0
            text: actions.pendingJobsBadge
            tone: "warning"
        }
    }
}
