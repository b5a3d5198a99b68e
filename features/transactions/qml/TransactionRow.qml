import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// One transaction in a rail list. Till: the amount over number, time and
// payment, the status at the end. Owner: the number over payment, time and
// cashier, the amount at the end with the status beneath a voided one.
LmListRow {
    id: root

    // A removed row's model object goes away before its delegate does, so
    // reads of it are optional.
    property var transaction: ({})
    property bool kasir: false
    property bool selected: false
    property bool divider: false
    readonly property bool voided: transaction?.voided || false

    title: kasir ? Money.formatRupiah(transaction?.amount || 0) : (transaction?.number || "")
    subtitle: transaction?.subtitle || ""
    // A narrow column keeps its width for the amounts.
    iconName: width >= 360 ? "receipt" : ""
    tone: voided ? "neutral" : "primary"
    muted: voided
    showChevron: false

    onHoveredChanged: if (hovered) Router.prefetch(transaction?.address)
    onClicked: Router.navigate(transaction?.address)

    trailing: [
        MoneyText {
            Layout.alignment: Qt.AlignRight
            visible: !root.kasir
            amount: root.transaction?.amount || 0
            weight: root.voided ? Theme.weightRegular : Theme.weightSemiBold
            color: root.voided ? Theme.textMuted : Theme.text
        },
        LmStatusPill {
            Layout.alignment: Qt.AlignRight
            visible: root.kasir || root.voided
            text: root.transaction?.statusLabel || ""
            tone: root.transaction?.statusTone || "neutral"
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
