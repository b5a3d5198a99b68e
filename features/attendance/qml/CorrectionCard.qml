import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Attendance

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// "Koreksi": status and score, the two clock times, meal and GPS toggles and
// the reason. Every field shows the model's value; what is typed goes back
// to it.
LmCard {
    id: root

    required property AttendanceRecordModel record
    readonly property CorrectionModel form: record.correction
    // The desk's narrow panel stacks the clock times.
    property bool compact: false

    title: "Koreksi"
    objectName: "correctionCard"

    Text {
        Layout.fillWidth: true
        visible: root.record.zoneMissing
        text: root.record.zoneMissingText
        font: Theme.bodyFont
        color: Theme.textMuted
        wrapMode: Text.Wrap
    }
    LmSkeletonRows {
        Layout.fillWidth: true
        visible: root.record.zonePending
        count: 2
        showAvatar: false
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: !root.record.zoneMissing && !root.record.zonePending
        spacing: Theme.space4

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            LmSelect {
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                label: "Status"
                options: root.form.statusOptions
                value: root.form.status
                onActivated: value => root.form.chooseStatus(value)
            }
            LmTextField {
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                label: "Skor"
                text: root.form.scoreText
                errorText: root.form.errors.score || "" // qmllint disable type
                inputMethodHints: Qt.ImhDigitsOnly
                maximumLength: 3
                onTextEdited: root.form.scoreText = text
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: root.compact ? 1 : 2
            columnSpacing: Theme.space3
            rowSpacing: Theme.space4
            WallClockField {
                Layout.fillWidth: true
                label: "Waktu masuk"
                value: root.form.clockIn
                onEdited: value => root.form.clockIn = value
            }
            WallClockField {
                Layout.fillWidth: true
                label: "Waktu pulang"
                value: root.form.clockOut
                errorText: root.form.errors.clockOut || "" // qmllint disable type
                onEdited: value => root.form.clockOut = value
            }
        }

        LmCheckBox {
            text: "Berhak uang makan"
            checked: root.form.mealEligible
            onToggled: root.form.mealEligible = checked
        }
        LmCheckBox {
            visible: root.form.gpsOverrideOffered
            text: "Tandai GPS valid"
            checked: root.form.markGpsValid
            onToggled: root.form.markGpsValid = checked
        }

        LmTextField {
            Layout.fillWidth: true
            label: "Alasan"
            placeholder: "Minimal 3 huruf"
            text: root.form.reason
            errorText: root.form.errors.reason || "" // qmllint disable type
            onTextEdited: root.form.reason = text
            onAccepted: root.form.save()
        }

        LmButton {
            Layout.alignment: Qt.AlignRight
            text: "Simpan koreksi"
            busy: root.form.saving
            enabled: !root.form.saving
            onClicked: root.form.save()
        }
    }
}
