import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// One advance in a list. Staff: avatar, name, reason, and the amount still
// owed (or requested) over the status. Own: the requested amount, the date
// with the balance or the reason, and the status.
LmListRow {
    id: root

    // A removed row's model object goes away before its delegate does, so
    // reads of it are optional.
    property var advance: ({})
    property bool staff: true
    property bool divider: false

    title: staff ? (advance?.employeeDisplayName || "") : Money.formatRupiah(advance?.requestedAmount || 0)
    subtitle: staff ? (advance?.reason || "") : (advance?.subtitle || "")
    avatarName: staff ? (advance?.employeeDisplayName || "") : ""
    iconName: staff ? "" : "cash"
    tone: advance?.statusTone || "neutral"
    showChevron: true

    onHoveredChanged: if (hovered) Router.prefetch(advance?.address)
    onClicked: Router.navigate(advance?.address)

    trailing: [
        MoneyText {
            Layout.alignment: Qt.AlignRight
            visible: root.staff
            amount: root.advance?.amountShown || 0
            weight: Theme.weightSemiBold
        },
        LmStatusPill {
            Layout.alignment: Qt.AlignRight
            text: root.advance?.statusLabel || ""
            tone: root.advance?.statusTone || "neutral"
        }
    ]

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
