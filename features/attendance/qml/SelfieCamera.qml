import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Attendance

// The selfie step of clocking in or out: the front camera, mirrored, with
// the branch-local time and the location verdict of the preview.
CameraCapture {
    id: root

    required property OwnAttendanceModel model

    presentation: "camera"
    facing: "user"
    mirror: true
    title: root.model.cameraHeading
    panelHeading: root.model.cameraHeading
    panelTime: root.model.cameraTime
    panelLocation: root.model.cameraLocation
    // CameraCapture's Loader instantiates the badge, which in Qt 6.4 refuses
    // bound components; without the bound pragma qmllint reports this file's
    // ids as unqualified, though they resolve here.
    // qmllint disable unqualified
    badge: Component {
        Rectangle {
            implicitWidth: badgeText.implicitWidth + 2 * Theme.space3
            implicitHeight: 28
            radius: 14
            color: "#26FFFFFF"
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: [root.model.cameraTime, root.model.cameraLocation].filter(t => t.length > 0).join(" · ")
                      || root.model.cameraHeading
                font: Theme.labelFont
                color: "#FFFFFF"
            }
        }
    }
    // qmllint enable unqualified
    hint: root.wide ? "" : root.model.cameraHeading
    disabled: root.model.phase !== "idle"

    Connections {
        target: root.model
        function onChanged() {
            if (root.model.cameraOpen && !root.opened)
                root.open()
            else if (!root.model.cameraOpen && root.opened)
                root.close()
        }
    }
    onSubmitted: jpeg => root.model.photoTaken(jpeg)
    onCancelled: root.model.cameraCancelled()
}
