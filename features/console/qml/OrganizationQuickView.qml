pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Console

// "Lihat ringkas": one organization at a glance beside the list, with its
// last 30 days and the way to its page or to suspend or activate it.
LmSheet {
    id: root

    required property OrganizationsModel list
    required property OrganizationActions actions
    readonly property var view: list.quickView

    signal suspendRequested(string id, string name)

    edge: "right"
    sideWidth: 440
    title: "Lihat ringkas"
    onClosed: list.closeQuickView()

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.view.id !== undefined
        spacing: Theme.space4

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            OrgMonogram { name: root.view.name ?? ""; size: 44 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: root.view.name ?? ""
                    font: Theme.titleFont
                    color: Theme.text
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: root.view.headline ?? ""
                    font: Theme.smallFont
                    color: Theme.textMuted
                    wrapMode: Text.Wrap
                }
            }
        }
        RowLayout {
            spacing: Theme.space3
            LmStatusPill {
                text: root.view.statusLabel ?? ""
                tone: root.view.statusTone ?? "neutral"
            }
            Text {
                text: "Dibuat " + (root.view.createdText ?? "")
                font: Theme.smallFont
                color: Theme.textMuted
            }
        }

        SuspensionBanner {
            Layout.fillWidth: true
            visible: root.view.isActive === false
            heading: root.view.suspendedBanner ?? ""
            reason: root.view.suspendedReason ?? ""
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Theme.space3
            rowSpacing: Theme.space3
            UsageMeter {
                Layout.fillWidth: true
                title: "Karyawan aktif"
                used: root.view.employees?.used ?? 0
                limit: root.view.employees?.limit ?? 0
                percent: root.view.employees?.percent ?? 0
                level: root.view.employees?.level ?? "ok"
            }
            UsageMeter {
                Layout.fillWidth: true
                title: "Cabang aktif"
                used: root.view.branches?.used ?? 0
                limit: root.view.branches?.limit ?? 0
                percent: root.view.branches?.percent ?? 0
                level: root.view.branches?.level ?? "ok"
            }
            LmTile {
                Layout.fillWidth: true
                label: "Anggota aktif"
                value: root.view.members ?? ""
                valuePixelSize: Theme.fontTitle
            }
            LmTile {
                Layout.fillWidth: true
                label: "Aktif terakhir"
                value: root.view.lastActiveText ?? ""
                valuePixelSize: Theme.fontTitle
            }
        }

        LmSectionHeader { Layout.fillWidth: true; title: "30 hari terakhir" }
        LmSkeletonRows {
            Layout.fillWidth: true
            visible: root.view.insightsLoading === true
            count: 3
            showAvatar: false
        }
        Text {
            Layout.fillWidth: true
            visible: root.view.insightsFailed === true
            text: "Gagal memuat statistik usaha."
            font: Theme.smallFont
            color: Theme.dangerText
            wrapMode: Text.Wrap
        }
        Repeater {
            model: root.view.last30 ?? []
            RowLayout {
                id: seriesRow
                required property var modelData
                Layout.fillWidth: true
                spacing: Theme.space3
                Text {
                    Layout.preferredWidth: 80
                    text: seriesRow.modelData.label
                    font: Theme.smallFont
                    color: Theme.textMuted
                }
                Text {
                    Layout.preferredWidth: 56
                    text: seriesRow.modelData.total
                    font: Theme.bodyStrongFont
                    color: Theme.text
                    horizontalAlignment: Text.AlignRight
                }
                MiniBars {
                    Layout.fillWidth: true
                    values: seriesRow.modelData.values
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space2
            spacing: Theme.space2
            LmButton {
                Layout.fillWidth: true
                text: "Buka detail"
                onClicked: {
                    const address = root.view.address
                    root.close()
                    Router.navigate(address)
                }
            }
            LmButton {
                visible: root.view.isActive === true
                text: "Tangguhkan"
                kind: "dangerOutline"
                iconName: "pause-circle"
                onClicked: root.suspendRequested(root.view.id, root.view.name)
            }
            LmButton {
                visible: root.view.isActive === false
                text: "Aktifkan"
                kind: "outline"
                iconName: "play-circle"
                busy: root.actions.running === "activate"
                onClicked: root.actions.activate(root.view.id)
            }
        }
    }
}
