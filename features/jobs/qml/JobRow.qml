import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// One job in a list. Own view: the description over the amount, the own
// share and the time, the status at the end. Staff view: the description
// over who, the receipt and the time, the amount above the status at the end.
LmListRow {
    id: root

    // A removed row's model object goes away before its delegate does, so
    // reads of it are optional.
    property var job: ({})
    property bool staff: false
    property bool selected: false
    property bool divider: false

    title: job?.description || ""
    subtitle: job?.subtitle || ""
    iconName: width >= 360 ? "briefcase" : ""
    tone: job?.statusTone || "neutral"
    showChevron: false

    onHoveredChanged: if (hovered) Router.prefetch(job?.address)
    onClicked: Router.navigate(job?.address)

    trailing: [
        ColumnLayout {
            spacing: Theme.space1
            MoneyText {
                Layout.alignment: Qt.AlignRight
                visible: root.staff
                amount: root.job?.amount || 0
                weight: Theme.weightSemiBold
            }
            LmStatusPill {
                Layout.alignment: Qt.AlignRight
                text: root.job?.statusLabel || ""
                tone: root.job?.statusTone || "neutral"
                // A narrow column keeps its width for the description.
                dot: root.width >= 360
            }
        }
    ]

    Rectangle {
        parent: root.background
        anchors.fill: parent
        radius: Theme.radiusMd
        color: Theme.primarySoft
        visible: root.selected
    }
    Rectangle {
        parent: root.background
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: Theme.space4
        anchors.rightMargin: Theme.space4
        height: 1
        color: Theme.border
        visible: root.divider
    }
}
