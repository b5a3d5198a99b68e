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

    // A narrow column gives the description two lines and the width the
    // pill took: the status leads the line beneath, in its tone.
    readonly property bool narrow: width < 480

    title: job?.description || ""
    titleLines: narrow ? 2 : 1
    subtitle: narrow ? [job?.statusLabel || "", job?.subtitle || ""].filter(part => part.length > 0).join(" · ")
                     : job?.subtitle || ""
    subtitleTone: narrow ? job?.statusTone || "" : ""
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
                visible: !root.narrow
                text: root.job?.statusLabel || ""
                tone: root.job?.statusTone || "neutral"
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
