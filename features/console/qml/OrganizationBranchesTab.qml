pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Console

// "Cabang": how many branches the plan allows and one card per branch.
ColumnLayout {
    id: root

    required property OrganizationModel org
    readonly property var meter: org.branchesTile

    spacing: Theme.space4

    LmCard {
        Layout.fillWidth: true
        title: "Cabang"
        subtitle: root.org.branchesTitle
        UsageMeter {
            Layout.fillWidth: true
            title: "Cabang aktif"
            showTitle: false
            used: root.meter.used ?? 0
            limit: root.meter.limit ?? 0
            percent: root.meter.percent ?? 0
            level: root.meter.level ?? "ok"
        }
    }

    LmSkeletonRows {
        Layout.fillWidth: true
        visible: root.org.insightsLoading
        count: 3
    }
    TabState {
        Layout.fillWidth: true
        visible: root.org.insightsFailed
        failure: true
        text: "Gagal memuat statistik usaha."
        onRetry: root.org.retryInsights()
    }
    TabState {
        Layout.fillWidth: true
        visible: !root.org.insightsLoading && !root.org.insightsFailed && root.org.branches.length === 0
        text: "Belum ada cabang."
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.width >= 900 ? 3 : root.width >= 560 ? 2 : 1
        columnSpacing: Theme.space4
        rowSpacing: Theme.space4
        Repeater {
            model: root.org.branches
            Rectangle {
                id: branch
                required property var modelData
                Layout.fillWidth: true
                implicitHeight: facts.implicitHeight + 2 * Theme.space4
                radius: Theme.radiusLg
                color: Theme.surface
                border.width: 1
                border.color: Theme.border
                ColumnLayout {
                    id: facts
                    anchors.fill: parent
                    anchors.margins: Theme.space4
                    spacing: Theme.space1
                    RowLayout {
                        Layout.fillWidth: true
                        LmIcon { name: "building"; tone: "primary"; size: 16 }
                        Text {
                            Layout.fillWidth: true
                            text: branch.modelData.name
                            font: Theme.bodyStrongFont
                            color: Theme.text
                            elide: Text.ElideRight
                        }
                        LmStatusPill {
                            text: branch.modelData.active ? "Aktif" : "Nonaktif"
                            tone: branch.modelData.active ? "success" : "neutral"
                        }
                    }
                    Text {
                        text: branch.modelData.timezone
                        font: Theme.smallFont
                        color: Theme.textMuted
                    }
                    Text {
                        text: branch.modelData.employeesText + " · " + branch.modelData.createdText
                        font: Theme.smallFont
                        color: Theme.textMuted
                    }
                }
            }
        }
    }
}
