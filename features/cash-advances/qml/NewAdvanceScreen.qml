import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.CashAdvances

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// "/kasbon/new": asking for an advance, or recording one for an employee.
ShellScreen {
    id: root

    objectName: "newAdvanceScreen"
    title: form.mayCreate ? form.title : ""

    NewAdvanceModel {
        id: form
    }

    LmNoAccessView {
        Layout.fillWidth: true
        visible: !form.mayCreate
        message: form.noAccessMessage
        backTo: "/kasbon"
    }

    LmCard {
        Layout.fillWidth: true
        visible: form.mayCreate
        padding: Theme.space6
        spacing: Theme.space5

        LmSelect {
            Layout.fillWidth: true
            visible: form.choosesPerson
            label: "Karyawan"
            placeholder: "Pilih karyawan"
            options: form.personChoices
            value: form.person.length > 0 ? form.person : undefined
            errorText: form.errors.person || "" // qmllint disable type
            onActivated: value => form.person = value
        }

        RupiahField {
            id: amount
            Layout.fillWidth: true
            label: "Jumlah"
            placeholder: "100.000"
            errorText: form.errors.amount || "" // qmllint disable type
            onTextChanged: form.amountText = text
        }

        LmTextArea {
            Layout.fillWidth: true
            label: "Alasan"
            placeholder: "Minimal 3 huruf"
            errorText: form.errors.reason || "" // qmllint disable type
            minLines: 3
            onTextChanged: form.reason = text
        }

        // The person's balance before this advance.
        Rectangle {
            Layout.fillWidth: true
            visible: form.balanceVisible
            objectName: "currentBalance"
            implicitHeight: balanceRow.implicitHeight + 2 * Theme.space3
            radius: Theme.radiusMd
            color: Theme.surfaceMuted
            RowLayout {
                id: balanceRow
                anchors.fill: parent
                anchors.leftMargin: Theme.space4
                anchors.rightMargin: Theme.space4
                spacing: Theme.space2
                LmIcon {
                    name: "wallet2"
                    size: 16
                    color: Theme.textMuted
                }
                Text {
                    Layout.fillWidth: true
                    text: "Sisa kasbon saat ini"
                    font: Theme.bodyFont
                    color: Theme.textMuted
                    // In a narrow column the label wraps instead of running under the amount.
                    wrapMode: Text.Wrap
                }
                LmSkeleton {
                    visible: form.balanceLoading
                    implicitWidth: 96
                    implicitHeight: 14
                }
                MoneyText {
                    visible: !form.balanceLoading
                    amount: form.balance
                    weight: Theme.weightSemiBold
                }
            }
        }

        LmButton {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space2
            size: "lg"
            text: "Kirim pengajuan"
            busy: form.busy
            enabled: form.canSend || form.busy
            onClicked: form.submit()
        }
    }
}
