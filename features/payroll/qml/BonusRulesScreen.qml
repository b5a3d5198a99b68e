pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Payroll

// "/payroll/bonus" ("Bonus kehadiran"): the attendance-bonus rule and a
// fixed bonus per employee.
ShellScreen {
    id: root

    objectName: "bonusRulesScreen"
    model: bonus
    loadingRows: 5

    BonusRulesModel {
        id: bonus
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.maximumWidth: 720
        Layout.alignment: Qt.AlignHCenter
        spacing: Theme.space6

        Text {
            Layout.fillWidth: true
            text: "Bonus otomatis untuk karyawan yang rajin masuk. Dihitung setiap bulan bersama gaji."
            font: Theme.bodyFont
            color: Theme.textMuted
            wrapMode: Text.Wrap
        }

        LmCard {
            Layout.fillWidth: true
            objectName: "bonusRule"
            spacing: Theme.space5

            LmSwitch {
                Layout.fillWidth: true
                text: "Aktifkan bonus kehadiran"
                checked: bonus.enabled
                onToggled: bonus.enabled = checked
            }
            RupiahInput {
                Layout.fillWidth: true
                label: "Besar bonus"
                placeholder: "200.000"
                text: bonus.amountText
                onTextChanged: bonus.amountText = text
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.space2
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space4
                    LmTextField {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: "Minimal hari masuk"
                        inputMethodHints: Qt.ImhDigitsOnly
                        maximumLength: 3
                        text: bonus.minPresentText
                        onTextChanged: bonus.minPresentText = text
                    }
                    LmTextField {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: "Batas alpa"
                        inputMethodHints: Qt.ImhDigitsOnly
                        maximumLength: 3
                        text: bonus.absentLimitText
                        onTextChanged: bonus.absentLimitText = text
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: "Dapat bonus kalau masuk sebanyak ini atau lebih dalam sebulan."
                          + " Kalau alpa mencapai angka ini, bonus hangus."
                    font: Theme.smallFont
                    color: Theme.textSubtle
                    wrapMode: Text.Wrap
                }
            }
            StatusToggles {
                Layout.fillWidth: true
                label: "Dihitung sebagai masuk"
                options: bonus.statusOptions
                chosen: bonus.presentStatuses
                onToggled: status => bonus.toggleStatus("present", status)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.space2
                StatusToggles {
                    Layout.fillWidth: true
                    label: "Dihitung sebagai alpa"
                    options: bonus.statusOptions
                    chosen: bonus.absentStatuses
                    onToggled: status => bonus.toggleStatus("absent", status)
                }
                Text {
                    Layout.fillWidth: true
                    visible: bonus.showsMissingCaption
                    text: "Hari kerja yang sudah lewat tanpa absen ikut dihitung alpa."
                    font: Theme.smallFont
                    color: Theme.textSubtle
                    wrapMode: Text.Wrap
                }
            }
            LmButton {
                Layout.fillWidth: true
                text: "Simpan aturan"
                busy: bonus.saving
                busyText: "Menyimpan…"
                onClicked: bonus.save()
            }
        }

        LmCard {
            Layout.fillWidth: true
            objectName: "employeeBonuses"
            title: "Bonus per karyawan"
            spacing: Theme.space4

            Text {
                Layout.fillWidth: true
                text: "Kosongkan untuk ikut besar bonus di atas. Isi Rp0 kalau karyawan tidak ikut bonus."
                font: Theme.smallFont
                color: Theme.textSubtle
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                visible: bonus.employees.count === 0
                text: "Belum ada karyawan."
                font: Theme.bodyFont
                color: Theme.textSubtle
            }
            Repeater {
                model: bonus.employees
                delegate: EmployeeBonusRow {
                    Layout.fillWidth: true
                    model: bonus
                }
            }
        }
    }
}
