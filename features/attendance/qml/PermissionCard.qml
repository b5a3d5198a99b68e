import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Attendance

// In place of today's card while location access is refused.
LmCard {
    id: root

    required property OwnAttendanceModel model

    objectName: "permissionCard"
    padding: Theme.space6

    RowLayout {
        spacing: Theme.space3
        LmIcon { name: "geo-alt"; size: 20; color: Theme.warning }
        Text { text: "Aktifkan lokasi"; font: Theme.titleFont; color: Theme.text }
    }
    Text {
        Layout.fillWidth: true
        text: "Izinkan akses lokasi agar kamu bisa absen di cabang."
        font: Theme.bodyFont
        color: Theme.textMuted
        wrapMode: Text.Wrap
    }
    LmButton {
        Layout.fillWidth: true
        text: "Coba lagi"
        busy: root.model.phase !== "idle"
        busyText: root.model.actionLabel
        onClicked: root.model.startClock()
    }
    Text {
        Layout.fillWidth: true
        text: "Lokasi hanya dibaca saat absen."
        font: Theme.captionFont
        color: Theme.textSubtle
        horizontalAlignment: Text.AlignHCenter
    }
}
