import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Transactions

// The wide rail's split view: the list fills the left pane, the right pane
// (420 px) holds what the screen gives it. Each pane scrolls by itself.
Item {
    id: root

    required property TransactionsModel model
    property string selectedId: ""
    default property alias pane: paneColumn.data

    Flickable {
        id: listPane
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: divider.left
        contentWidth: width
        contentHeight: listColumn.implicitHeight + 2 * Theme.space6
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: listColumn
            x: Theme.space6
            y: Theme.space6
            width: listPane.width - 2 * Theme.space6
            spacing: Theme.space4

            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: "Transaksi"
                    font: Theme.displayFont
                    color: Theme.text
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                BellButton {
                    large: true
                }
            }
            RailList {
                Layout.fillWidth: true
                model: root.model
                selectedId: root.selectedId
            }
        }
    }

    Rectangle {
        id: divider
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: detailPane.left
        width: 1
        color: Theme.border
    }

    Rectangle {
        id: detailPane
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: 420
        color: Theme.surface

        Flickable {
            id: paneScroll
            anchors.fill: parent
            contentWidth: width
            contentHeight: paneColumn.implicitHeight + 2 * Theme.space5
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: paneColumn
                x: Theme.space5
                y: Theme.space5
                width: paneScroll.width - 2 * Theme.space5
                spacing: Theme.space4
            }
        }
    }
}
