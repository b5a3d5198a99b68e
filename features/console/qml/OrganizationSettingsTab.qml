pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Console

// "Pengaturan": plan, subscription, segment and limits; the files' size;
// the organization's status.
ColumnLayout {
    id: root

    required property OrganizationModel org
    required property OrganizationActions actions
    readonly property var head: org.head

    signal suspendRequested()
    signal deleteRequested()

    readonly property var stored: org.terms
    readonly property var edited: ({
        plan: plan.value,
        subscriptionStatus: subscription.value,
        segment: segment.value,
        employeeLimit: employeeLimit.text,
        branchLimit: branchLimit.text
    })
    readonly property string employeeError: root.org.employeeLimitError(employeeLimit.text)
    readonly property string branchError: root.org.branchLimitError(branchLimit.text)
    readonly property var changes: org.changedTerms(edited)
    readonly property bool dirty: Object.keys(changes).length > 0
                                  || employeeLimit.text !== stored.employeeLimit
                                  || branchLimit.text !== stored.branchLimit

    spacing: Theme.space4

    function restore() {
        plan.value = stored.plan
        subscription.value = stored.subscriptionStatus
        segment.value = stored.segment
        employeeLimit.text = stored.employeeLimit
        branchLimit.text = stored.branchLimit
    }

    // A save or a refresh that brings other stored values starts the form
    // from them; an answer with the same values leaves edits alone.
    readonly property string storedKey: JSON.stringify(stored)
    onStoredKeyChanged: restore()
    Component.onCompleted: restore()

    LmCard {
        Layout.fillWidth: true
        title: "Paket & batas"
        subtitle: "Hanya bagian yang diubah yang dikirim."

        GridLayout {
            Layout.fillWidth: true
            columns: root.width >= 720 ? 2 : 1
            columnSpacing: Theme.space4
            rowSpacing: Theme.space4
            LmSelect {
                id: plan
                Layout.fillWidth: true
                label: "Paket"
                options: [
                    { value: "free", label: "Free" },
                    { value: "starter", label: "Starter" },
                    { value: "business", label: "Business" }
                ]
            }
            LmSelect {
                id: subscription
                Layout.fillWidth: true
                label: "Langganan"
                options: [
                    { value: "trial", label: "Uji coba" },
                    { value: "active", label: "Aktif" },
                    { value: "past_due", label: "Tunggakan" },
                    { value: "cancelled", label: "Dibatalkan" }
                ]
            }
            ColumnLayout {
                Layout.columnSpan: root.width >= 720 ? 2 : 1
                spacing: 6
                LmFieldLabel { text: "Tanda" }
                LmSegmented {
                    id: segment
                    label: "Tanda"
                    options: [
                        { value: "customer", label: "Pelanggan" },
                        { value: "tester", label: "Tester" },
                        { value: "internal", label: "Internal" }
                    ]
                }
            }
            LmTextField {
                id: employeeLimit
                Layout.fillWidth: true
                label: "Batas karyawan"
                inputMethodHints: Qt.ImhDigitsOnly
                helperText: "Terpakai " + (root.stored.employeesUsed ?? 0)
                errorText: root.employeeError
            }
            LmTextField {
                id: branchLimit
                Layout.fillWidth: true
                label: "Batas cabang"
                inputMethodHints: Qt.ImhDigitsOnly
                helperText: "Terpakai " + (root.stored.branchesUsed ?? 0)
                errorText: root.branchError
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space2
            Item { Layout.fillWidth: true }
            LmButton {
                visible: root.dirty
                text: "Batalkan perubahan"
                kind: "quiet"
                onClicked: root.restore()
            }
            LmButton {
                text: "Simpan batas"
                busy: root.actions.running === "terms"
                enabled: root.dirty && Object.keys(root.changes).length > 0 && root.employeeError.length === 0
                         && root.branchError.length === 0 && !root.actions.busy || busy
                onClicked: root.actions.saveTerms(root.org.orgId, root.changes)
            }
        }
    }

    LmCard {
        Layout.fillWidth: true
        title: "Penyimpanan"
        subtitle: "Ukuran file usaha ini. Dihitung hanya saat diminta."

        OrganizationStorageModel {
            id: storage
            orgId: root.org.orgId
        }

        RowLayout {
            Layout.fillWidth: true
            visible: !storage.counted && !storage.countFailed
            Text {
                Layout.fillWidth: true
                text: "Belum dihitung."
                font: Theme.bodyFont
                color: Theme.textMuted
            }
            LmButton {
                text: storage.counting ? "Menghitung…" : "Hitung penyimpanan"
                kind: "outline"
                iconName: "hdd-stack"
                enabled: !storage.counting
                onClicked: storage.count()
            }
        }
        TabState {
            Layout.fillWidth: true
            visible: storage.countFailed && !storage.counted
            failure: true
            text: storage.countError
            onRetry: storage.count()
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: storage.counted
            spacing: Theme.space3
            RowLayout {
                Layout.fillWidth: true
                Text {
                    text: storage.totalText
                    font: Theme.titleFont
                    color: Theme.text
                }
                Text {
                    Layout.fillWidth: true
                    text: storage.filesText
                    font: Theme.smallFont
                    color: Theme.textMuted
                }
                LmButton {
                    text: storage.counting ? "Menghitung…" : "Hitung ulang"
                    kind: "outline"
                    size: "sm"
                    enabled: !storage.counting
                    onClicked: storage.count()
                }
            }
            Row {
                id: bar
                Layout.fillWidth: true
                height: 10
                Repeater {
                    model: storage.categories
                    Rectangle {
                        required property var modelData
                        width: bar.width * modelData.percent / 100
                        height: bar.height
                        color: Theme.toneColor(modelData.tone)
                    }
                }
            }
            Repeater {
                model: storage.categories
                RowLayout {
                    id: category
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Theme.space3
                    Rectangle {
                        width: 10; height: 10; radius: 2
                        color: Theme.toneColor(category.modelData.tone)
                    }
                    Text {
                        Layout.fillWidth: true
                        text: category.modelData.label
                        font: Theme.smallFont
                        color: Theme.text
                    }
                    Text {
                        text: category.modelData.filesText
                        font: Theme.smallFont
                        color: Theme.textMuted
                    }
                    Text {
                        Layout.preferredWidth: 80
                        text: category.modelData.sizeText
                        font: Theme.smallFont
                        color: Theme.text
                        horizontalAlignment: Text.AlignRight
                    }
                    Text {
                        Layout.preferredWidth: 40
                        text: category.modelData.percent + "%"
                        font: Theme.smallFont
                        color: Theme.textMuted
                        horizontalAlignment: Text.AlignRight
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                visible: storage.truncated
                text: "File terlalu banyak. Angka ini baru sebagian."
                font: Theme.smallFont
                color: Theme.warningText
                wrapMode: Text.Wrap
            }
        }
    }

    LmCard {
        Layout.fillWidth: true
        title: "Status usaha"
        subtitle: root.head.isActive
                  ? "Tangguhkan untuk menghentikan semua anggota masuk. Data tetap aman."
                  : "Aktifkan lagi, atau hapus usaha ini selamanya."
        actions: LmStatusPill {
            text: root.head.statusLabel ?? ""
            tone: root.head.statusTone ?? "neutral"
        }
        OrganizationStatusButtons {
            actions: root.actions
            isActive: root.head.isActive ?? true
            orgId: root.org.orgId
            onSuspendRequested: root.suspendRequested()
            onDeleteRequested: root.deleteRequested()
        }
    }
}
