pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Jobs

// "/jobs/new": the own short form, or, for whoever records for others, the
// form with branch and the split by percentage. The receipt photo stays in
// the form until the job is saved.
ShellScreen {
    id: root

    objectName: "newJobScreen"

    NewJobModel {
        id: form
    }

    LmNoAccessView {
        Layout.fillWidth: true
        visible: !form.mayRecord
        message: form.noAccessText
        backTo: "/jobs"
    }

    LmCard {
        Layout.fillWidth: true
        visible: form.mayRecord
        padding: Theme.space6
        spacing: Theme.space5

        LmTextField {
            Layout.fillWidth: true
            label: "Pekerjaan"
            placeholder: "Contoh: Ganti oli mesin"
            text: form.description
            onTextEdited: form.description = text
        }
        RupiahField {
            Layout.fillWidth: true
            label: "Ongkos kerja"
            placeholder: "100.000"
            onTextChanged: form.amountText = text
        }
        LmSelect {
            Layout.fillWidth: true
            visible: !form.forOthers && form.showsOwnKind
            label: "Jenis pekerjaan"
            options: form.ownKindChoices
            value: form.ownRateId
            onActivated: value => form.ownRateId = value
        }
        LmSelect {
            Layout.fillWidth: true
            visible: form.forOthers && form.branchChoices.length > 0
            label: "Cabang"
            options: form.branchChoices
            value: form.branchId
            onActivated: value => form.branchId = value
        }
        // Side by side where both fit; a narrow column stacks them.
        GridLayout {
            Layout.fillWidth: true
            columns: width < 360 ? 1 : 2
            columnSpacing: Theme.space3
            rowSpacing: Theme.space4
            LmTextField {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Nomor nota"
                placeholder: "Opsional"
                text: form.receiptNumber
                onTextEdited: form.receiptNumber = text
            }
            LmTextField {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Tanggal nota"
                placeholder: "YYYY-MM-DD"
                maximumLength: 10
                text: form.receiptDate
                onTextEdited: form.receiptDate = text.trim()
            }
        }

        // ---- the split, for whoever records for others
        LmDivider {
            Layout.fillWidth: true
            visible: form.forOthers
        }
        RowLayout {
            Layout.fillWidth: true
            visible: form.forOthers
            Text {
                Layout.fillWidth: true
                text: "Pembagian"
                font: Theme.bodyStrongFont
                color: Theme.text
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "totalLine"
                text: form.totalLine
                font: Theme.bodyStrongFont
                color: form.totalWarns ? Theme.warning : Theme.textMuted
            }
        }
        Repeater {
            model: form.forOthers ? form.rows : []
            delegate: AssignmentCard {
                required property var modelData
                Layout.fillWidth: true
                model: form
                row: modelData
            }
        }
        LmButton {
            Layout.fillWidth: true
            visible: form.forOthers
            kind: "outline"
            text: "Tambah karyawan"
            iconName: "person-plus"
            onClicked: picker.open()
        }
        LmSelect {
            Layout.fillWidth: true
            visible: form.forOthers && form.showsOwnKind
            label: "Jenis pekerjaan"
            options: form.ownKindChoices
            value: form.ownRateId
            onActivated: value => form.ownRateId = value
        }

        // ---- the receipt photo
        ColumnLayout {
            Layout.fillWidth: true
            visible: form.receiptAllowed
            spacing: Theme.space2
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: "Nota"
                    font: Theme.bodyStrongFont
                    color: Theme.text
                }
                Text {
                    visible: !form.hasPhoto
                    text: "Opsional"
                    font: Theme.smallFont
                    color: Theme.textMuted
                }
                LmButton {
                    visible: form.hasPhoto
                    kind: "quiet"
                    size: "sm"
                    text: "Hapus foto"
                    iconName: "trash"
                    onClicked: form.clearPhoto()
                }
            }
            LmButton {
                Layout.fillWidth: true
                Layout.preferredHeight: form.hasPhoto ? 180 : 72
                objectName: "receiptButton"
                kind: "outline"
                text: form.hasPhoto ? "" : "Ambil foto nota"
                iconName: form.hasPhoto ? "" : "camera"
                Accessible.name: form.hasPhoto ? "Foto nota siap" : "Ambil foto nota"
                onClicked: camera.open()
                Image {
                    anchors.fill: parent
                    anchors.margins: Theme.space2
                    visible: form.hasPhoto
                    source: form.photoSource
                    fillMode: Image.PreserveAspectFit
                }
            }
            Text {
                visible: form.hasPhoto
                text: "Foto nota siap"
                font: Theme.smallFont
                color: Theme.success
            }
        }

        LmButton {
            Layout.fillWidth: true
            size: "lg"
            objectName: "saveJob"
            text: "Simpan pekerjaan"
            busy: form.busy
            enabled: form.canSave || form.busy
            onClicked: form.save()
        }
    }

    EmployeePicker {
        id: picker
        model: form
    }
    ReceiptCamera {
        id: camera
        submitLabel: "Pakai foto"
        onSubmitted: jpeg => {
            form.setPhoto(jpeg)
            camera.close()
        }
    }
}
