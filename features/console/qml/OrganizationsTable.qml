pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// The wide list: a selection box, the organization, its status, usage
// against the limits, members, last activity and creation day per row.
// Headers order the list; a row opens the quick view (Enter too), Space
// chooses it.
Rectangle {
    id: root

    required property OrganizationsModel list

    signal quickView(string id)
    signal openDetail(string address)

    readonly property var widths: ({ select: 28, status: 112, meter: 112, members: 72, last: 128, created: 104, open: 32 })
    readonly property real fixedWidth: widths.select + widths.status + 2 * widths.meter + widths.members
                                       + widths.last + widths.created + widths.open + 8 * Theme.space4

    implicitHeight: column.implicitHeight
    radius: Theme.radiusLg
    color: Theme.surface
    border.width: 1
    border.color: Theme.border
    clip: true
    Accessible.role: Accessible.Table
    Accessible.name: "Usaha"

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 40
            color: Theme.surfaceMuted
            radius: Theme.radiusLg
            Rectangle {
                anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                height: parent.radius; color: parent.color
            }
            Rectangle {
                anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                height: 1; color: Theme.border
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.space4
                anchors.rightMargin: Theme.space4
                spacing: Theme.space4
                SelectBox {
                    Layout.preferredWidth: root.widths.select
                    label: "Pilih semua usaha yang tampil"
                    enabled: root.list.shownCount > 0 && !root.list.segmentBusy
                    checked: root.list.selectionState === "all"
                    mixed: root.list.selectionState === "some"
                    onToggled: root.list.toggleAllShown()
                }
                SortHeader {
                    Layout.fillWidth: true
                    label: "Usaha"
                    current: root.list.sortKey === "name"
                    ascending: root.list.sortAscending
                    onClicked: Router.replace(root.list.addressWithColumnSort("name"))
                }
                Text {
                    Layout.preferredWidth: root.widths.status
                    Layout.maximumWidth: root.widths.status
                    text: "Status"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption
                    font.weight: Theme.weightSemiBold
                    color: Theme.textSubtle
                }
                SortHeader {
                    Layout.preferredWidth: root.widths.meter
                    label: "Karyawan"
                    current: root.list.sortKey === "employees"
                    ascending: root.list.sortAscending
                    onClicked: Router.replace(root.list.addressWithColumnSort("employees"))
                }
                SortHeader {
                    Layout.preferredWidth: root.widths.meter
                    label: "Cabang"
                    current: root.list.sortKey === "branches"
                    ascending: root.list.sortAscending
                    onClicked: Router.replace(root.list.addressWithColumnSort("branches"))
                }
                SortHeader {
                    Layout.preferredWidth: root.widths.members
                    label: "Anggota"
                    alignRight: true
                    current: root.list.sortKey === "members"
                    ascending: root.list.sortAscending
                    onClicked: Router.replace(root.list.addressWithColumnSort("members"))
                }
                SortHeader {
                    Layout.preferredWidth: root.widths.last
                    label: "Aktif terakhir"
                    current: root.list.sortKey === "active"
                    ascending: root.list.sortAscending
                    onClicked: Router.replace(root.list.addressWithColumnSort("active"))
                }
                SortHeader {
                    Layout.preferredWidth: root.widths.created
                    label: "Dibuat"
                    current: root.list.sortKey === "created"
                    ascending: root.list.sortAscending
                    onClicked: Router.replace(root.list.addressWithColumnSort("created"))
                }
                Item { Layout.preferredWidth: root.widths.open }
            }
        }

        Repeater {
            model: root.list.rows
            delegate: T.AbstractButton {
                id: rowItem
                required property var modelData
                required property int index

                Layout.fillWidth: true
                implicitHeight: 60
                objectName: "org-" + modelData.name
                Accessible.role: Accessible.Row
                Accessible.name: modelData.name
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                onClicked: root.quickView(modelData.id)
                Keys.onSpacePressed: event => {
                    root.list.toggleSelected(modelData.id)
                    event.accepted = true
                }
                Keys.onReturnPressed: root.quickView(modelData.id)
                Keys.onEnterPressed: root.quickView(modelData.id)

                background: Rectangle {
                    color: rowItem.modelData.selected ? Theme.toneSoft("primary")
                         : rowItem.hovered ? Theme.surfaceHover : "transparent"
                    Rectangle {
                        anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                        height: 1
                        color: Theme.border
                        visible: rowItem.index < root.list.shownCount - 1
                    }
                    LmFocusRing { shown: rowItem.visualFocus; anchors.margins: 1; controlRadius: 0 }
                }
                leftPadding: Theme.space4
                rightPadding: Theme.space4
                // Built on Templates with no style beneath: nothing replaces this
                // item, so creating it at once (its ids make it so) loses nothing.
                contentItem: RowLayout { // qmllint disable deferred-property-id
                    spacing: Theme.space4
                    SelectBox {
                        Layout.preferredWidth: root.widths.select
                        label: "Pilih " + rowItem.modelData.name
                        enabled: !root.list.segmentBusy
                        checked: rowItem.modelData.selected
                        onToggled: root.list.toggleSelected(rowItem.modelData.id)
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space3
                        OrgMonogram { name: rowItem.modelData.name }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Text {
                                Layout.fillWidth: true
                                text: rowItem.modelData.name
                                font: Theme.bodyStrongFont
                                color: Theme.text
                                elide: Text.ElideRight
                            }
                            Text {
                                Layout.fillWidth: true
                                text: rowItem.modelData.planSegment
                                font: Theme.captionFont
                                color: Theme.textMuted
                                elide: Text.ElideRight
                            }
                        }
                    }
                    Item {
                        Layout.preferredWidth: root.widths.status
                        implicitHeight: statusPill.implicitHeight
                        LmStatusPill {
                            id: statusPill
                            text: rowItem.modelData.statusLabel
                            tone: rowItem.modelData.statusTone
                        }
                    }
                    UsageMeter {
                        Layout.fillWidth: false
                        Layout.preferredWidth: root.widths.meter
                        title: "Karyawan"
                        showTitle: false
                        used: rowItem.modelData.employees.used
                        limit: rowItem.modelData.employees.limit
                        percent: rowItem.modelData.employees.percent
                        level: rowItem.modelData.employees.level
                    }
                    UsageMeter {
                        Layout.fillWidth: false
                        Layout.preferredWidth: root.widths.meter
                        title: "Cabang"
                        showTitle: false
                        used: rowItem.modelData.branches.used
                        limit: rowItem.modelData.branches.limit
                        percent: rowItem.modelData.branches.percent
                        level: rowItem.modelData.branches.level
                    }
                    Text {
                        Layout.preferredWidth: root.widths.members
                        text: rowItem.modelData.members
                        font: Theme.bodyFont
                        color: Theme.text
                        horizontalAlignment: Text.AlignRight
                    }
                    LastActiveLabel {
                        Layout.preferredWidth: root.widths.last
                        text: rowItem.modelData.lastActiveText
                        dot: rowItem.modelData.lastActiveDot
                        muted: rowItem.modelData.lastActiveMuted
                    }
                    Text {
                        Layout.preferredWidth: root.widths.created
                        text: rowItem.modelData.createdText
                        font: Theme.smallFont
                        color: Theme.textMuted
                        elide: Text.ElideRight
                    }
                    LmIconButton {
                        Layout.preferredWidth: root.widths.open
                        label: "Buka detail " + rowItem.modelData.name
                        iconName: "arrow-right"
                        onClicked: root.openDetail(rowItem.modelData.address)
                    }
                }
            }
        }
    }
}
