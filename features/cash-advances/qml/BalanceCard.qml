import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.CashAdvances

// "Sisa kasbon": what is still owed in the list's scope. Staff see how many
// advances are running; the own view offers its add button here.
Rectangle {
    id: root

    required property CashAdvancesModel model

    objectName: "Sisa kasbon"
    implicitHeight: column.implicitHeight + 2 * Theme.space6
    radius: Theme.radiusLg
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.space6
        spacing: Theme.space2

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            Text {
                Layout.fillWidth: true
                text: "Sisa kasbon"
                font: Theme.labelFont
                color: Theme.textMuted
            }
            Rectangle {
                implicitWidth: 36
                implicitHeight: 36
                radius: Theme.radiusMd
                color: Theme.primarySoft
                LmIcon {
                    anchors.centerIn: parent
                    name: "cash"
                    size: 18
                    color: Theme.primaryText
                }
            }
        }
        LmSkeleton {
            visible: !root.model.hasData
            implicitWidth: 180
            implicitHeight: 36
        }
        MoneyText {
            objectName: "outstandingTotal"
            visible: root.model.hasData
            amount: root.model.outstandingTotal
            tabular: false
            pixelSize: Theme.fontFigure
            weight: Theme.weightBold
        }
        Text {
            visible: root.model.staffView && root.model.activeCount > 0
            text: root.model.activeCount + " kasbon aktif"
            font: Theme.smallFont
            color: Theme.textSubtle
        }
        LmButton {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space4
            visible: !root.model.staffView && root.model.canCreate
            text: root.model.addLabel
            iconName: "plus-lg"
            onHoveredChanged: if (hovered) Router.prefetch("/kasbon/new")
            onClicked: Router.navigate("/kasbon/new")
        }
    }
}
