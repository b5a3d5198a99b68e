pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Payroll

// "/settings/payroll" ("Aturan gaji"): what shapes pay besides attendance.
// Each block shows only for those it concerns.
ShellScreen {
    id: root

    objectName: "paySettingsScreen"

    PaySettingsModel {
        id: settings
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.maximumWidth: 720
        Layout.alignment: Qt.AlignHCenter
        spacing: Theme.space6

        LmCard {
            Layout.fillWidth: true
            visible: settings.showsJobsSwitch
            LmSwitch {
                Layout.fillWidth: true
                large: true
                text: "Terima otomatis pekerjaan sendiri"
                checked: settings.autoAcceptOwn
                enabled: !settings.switchBusy
                onToggled: {
                    const wanted = checked
                    // The switch shows what the service holds until it answers.
                    checked = Qt.binding(() => settings.autoAcceptOwn)
                    settings.setAutoAcceptOwn(wanted)
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: settings.showsStaff
            spacing: Theme.space2
            LmSectionHeader {
                Layout.fillWidth: true
                title: "Gaji karyawan"
            }
            LmCard {
                Layout.fillWidth: true
                padding: Theme.space2
                spacing: 0
                LmSkeletonRows {
                    Layout.fillWidth: true
                    Layout.margins: Theme.space3
                    visible: settings.staffLoading
                    count: 3
                }
                Text {
                    Layout.fillWidth: true
                    Layout.margins: Theme.space3
                    visible: settings.staffFailed
                    text: "Gagal memuat gaji. Coba lagi."
                    font: Theme.bodyFont
                    color: Theme.dangerText
                    wrapMode: Text.Wrap
                }
                Repeater {
                    model: settings.staff
                    delegate: LmListRow {
                        id: staffRow
                        required property string name
                        required property string summary
                        required property bool missing
                        required property string address
                        Layout.fillWidth: true
                        avatarName: staffRow.name
                        title: staffRow.name
                        subtitle: staffRow.summary
                        subtitleTone: staffRow.missing ? "warning" : ""
                        onClicked: Router.navigate(staffRow.address)
                    }
                }
                LmListRow {
                    Layout.fillWidth: true
                    visible: !settings.staffLoading
                    iconName: "people"
                    title: "Atur gaji karyawan"
                    onClicked: Router.navigate("/employees")
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: settings.showsBonusLink || settings.showsBranchesLink
            spacing: Theme.space2
            LmCard {
                Layout.fillWidth: true
                padding: Theme.space2
                spacing: 0
                LmListRow {
                    Layout.fillWidth: true
                    visible: settings.showsBonusLink
                    iconName: "calendar-event"
                    title: "Bonus kehadiran"
                    onClicked: Router.navigate("/payroll/bonus")
                }
                LmListRow {
                    Layout.fillWidth: true
                    visible: settings.showsBranchesLink
                    iconName: "geo-alt"
                    title: "Cabang dan jam kerja"
                    onClicked: Router.navigate("/branches")
                }
            }
        }
    }
}
