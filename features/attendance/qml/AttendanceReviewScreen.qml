import QtQuick
import QtQuick.Layouts
import Lumora.Shell
import Lumora.Attendance

// "/attendance/review", "Tinjauan absensi": the records a supervisor should
// look at, each opening its evidence.
ShellScreen {
    id: root

    objectName: "attendanceReviewScreen"

    ReviewList {
        Layout.fillWidth: true
    }
}
