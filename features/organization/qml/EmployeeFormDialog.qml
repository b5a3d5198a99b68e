import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// "Tambah karyawan" and "Ubah karyawan": personal data, branch and role,
// attendance and meal allowance, and the pay scheme with the day it starts.
// Start it with startCreate() or startEdit(detail) of its form, then open.
// It cannot be closed while it saves; it stays open with its values after a
// failure.
LmDialog {
    id: root

    required property EmployeeFormModel form

    title: form.title
    dismissable: !form.busy

    Connections {
        target: root.form
        function onSaved(address) { root.close() }
    }

    Flickable {
        id: scroller
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(fields.implicitHeight,
                                         (root.parent ? root.parent.height : 800) - 220)
        implicitWidth: 520
        contentHeight: fields.implicitHeight
        contentWidth: width
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: fields
            width: scroller.width
            spacing: Theme.space4

            LmTextField {
                Layout.fillWidth: true
                label: "Nama"
                placeholder: "Nama lengkap"
                text: root.form.displayName
                enabled: !root.form.busy
                onTextEdited: root.form.setField("displayName", text)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space3
                LmTextField {
                    Layout.fillWidth: true
                    label: "Telepon"
                    placeholder: "08…"
                    text: root.form.phone
                    enabled: !root.form.busy
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    onTextEdited: root.form.setField("phone", text)
                }
                LmTextField {
                    Layout.fillWidth: true
                    label: "Kode karyawan"
                    placeholder: "Opsional"
                    text: root.form.employeeCode
                    enabled: !root.form.busy
                    onTextEdited: root.form.setField("employeeCode", text)
                }
            }
            LmTextField {
                Layout.fillWidth: true
                visible: root.form.editing
                label: "Email"
                placeholder: "budi@bengkelmaju.id"
                text: root.form.email
                enabled: !root.form.busy
                inputMethodHints: Qt.ImhEmailCharactersOnly
                onTextEdited: root.form.setField("email", text)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space3
                visible: root.form.branchChoices.length > 0 || root.form.roleChoices.length > 0
                LmSelect {
                    Layout.fillWidth: true
                    visible: root.form.branchChoices.length > 0
                    label: "Cabang"
                    options: root.form.branchChoices
                    value: root.form.branchId
                    enabled: !root.form.busy
                    onActivated: value => root.form.setField("branchId", value)
                }
                LmSelect {
                    Layout.fillWidth: true
                    visible: root.form.roleChoices.length > 0
                    label: "Peran"
                    options: root.form.roleChoices
                    value: root.form.roleId
                    enabled: !root.form.busy
                    onActivated: value => root.form.setField("roleId", value)
                }
            }
            LmTextField {
                Layout.fillWidth: true
                label: "Tanggal masuk"
                placeholder: "2026-01-31"
                text: root.form.hiredOn
                enabled: !root.form.busy
                onTextEdited: root.form.setField("hiredOn", text)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.space1
                LmCheckBox {
                    text: "Wajib absen"
                    checked: root.form.attendanceRequired
                    enabled: !root.form.busy
                    onToggled: root.form.setField("attendanceRequired", checked)
                }
                Text {
                    text: "Matikan jika tidak perlu absen"
                    font: Theme.smallFont
                    color: Theme.textMuted
                }
            }
            RupiahInput {
                Layout.fillWidth: true
                label: "Uang makan per hari"
                showPrefix: true
                helperText: "Kosongkan untuk mengikuti uang makan cabang."
                text: root.form.mealAllowance
                enabled: !root.form.busy
                // The amount entry regroups the digits after each key, which
                // is no edit of its own: follow the text itself.
                onTextChanged: if (text !== root.form.mealAllowance) root.form.setField("mealAllowance", text)
            }
            LmTextArea {
                Layout.fillWidth: true
                visible: root.form.editing
                label: "Catatan"
                minLines: 3
                text: root.form.notes
                enabled: !root.form.busy
                onTextChanged: if (text !== root.form.notes) root.form.setField("notes", text)
            }

            LmDivider { Layout.fillWidth: true }
            Text {
                text: "Kompensasi"
                font: Theme.titleFont
                color: Theme.text
            }
            LmSegmented {
                label: "Jenis"
                options: OrgTexts.compensationTypes()
                value: root.form.compType
                enabled: !root.form.busy
                onActivated: value => root.form.setField("compType", value)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space3
                RupiahInput {
                    Layout.fillWidth: true
                    visible: root.form.compType !== "percentage"
                    label: "Gaji harian"
                    placeholder: "100.000"
                    showPrefix: true
                    text: root.form.salary
                    enabled: !root.form.busy
                    onTextChanged: if (text !== root.form.salary) root.form.setField("salary", text)
                }
                LmTextField {
                    Layout.fillWidth: true
                    visible: root.form.compType !== "fixed"
                    label: "Bagian karyawan"
                    placeholder: "40"
                    text: root.form.share
                    enabled: !root.form.busy
                    inputMethodHints: Qt.ImhDigitsOnly
                    onTextEdited: root.form.setField("share", text)
                }
            }
            JobRateEditor {
                Layout.fillWidth: true
                visible: root.form.compType !== "fixed"
                form: root.form
            }
            LmTextField {
                Layout.fillWidth: true
                label: "Berlaku"
                placeholder: "2026-01-31"
                helperText: root.form.upcomingScheme
                            ? "Ada skema akan datang. Mengubah jumlah memakai tanggal ini memotong periode berjalan, tanpa membatalkan skema tersebut."
                            : ""
                text: root.form.effectiveFrom
                enabled: !root.form.busy
                onTextEdited: root.form.setField("effectiveFrom", text)
            }
        }
    }

    buttons: [
        LmButton {
            kind: "outline"
            text: "Batal"
            enabled: !root.form.busy
            onClicked: root.close()
        },
        LmButton {
            text: "Simpan"
            busy: root.form.busy
            enabled: root.form.canSave || root.form.busy
            onClicked: root.form.save()
        }
    ]
}
