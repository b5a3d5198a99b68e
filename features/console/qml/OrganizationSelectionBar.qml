import QtQuick
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// What can be done with the chosen organizations: export them, give them
// one segment, write to them, or drop the choice. Locked while a segment
// change runs.
Rectangle {
    id: root

    required property OrganizationsModel list

    objectName: "selectionBar"
    Accessible.role: Accessible.ToolBar
    Accessible.name: list.selectedCount + " usaha dipilih"
    enabled: !list.segmentBusy
    implicitHeight: flow.implicitHeight + 2 * Theme.space3
    radius: Theme.radiusLg
    color: Theme.toneSoft("primary")
    border.width: 1
    border.color: Theme.primary

    Flow {
        id: flow
        anchors.fill: parent
        anchors.margins: Theme.space3
        spacing: Theme.space2

        Row {
            height: Theme.controlHeightSm
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.list.selectedCount
                font: Theme.bodyStrongFont
                color: Theme.toneText("primary")
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                rightPadding: Theme.space3
                text: "dipilih"
                font: Theme.bodyFont
                color: Theme.toneText("primary")
            }
        }
        LmButton {
            text: "Ekspor terpilih"
            kind: "outline"
            size: "sm"
            iconName: "download"
            onClicked: root.list.exportSelected()
        }
        LmSelect {
            id: segmentChoice
            width: 190
            placeholder: "Ubah tanda"
            options: [
                { value: "customer", label: "Jadikan Pelanggan" },
                { value: "tester", label: "Jadikan Tester" },
                { value: "internal", label: "Jadikan Internal" }
            ]
            value: undefined
            onActivated: value => {
                root.list.changeSelectedSegment(value)
                segmentChoice.value = undefined
            }
        }
        LmButton {
            text: "Tulis pengumuman"
            kind: "outline"
            size: "sm"
            iconName: "megaphone"
            onClicked: Router.navigate("/platform/announcements")
        }
        LmButton {
            text: "Batalkan pilihan"
            kind: "quiet"
            size: "sm"
            onClicked: root.list.clearSelection()
        }
    }
}
