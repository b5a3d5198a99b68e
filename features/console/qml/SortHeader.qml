import QtQuick
import QtQuick.Templates as T
import Lumora.Common

// A column title that orders the table by its key; the arrow shows the
// direction while this column decides the order.
T.AbstractButton {
    id: root

    property string label: ""
    property bool current: false
    property bool ascending: false
    property bool alignRight: false

    objectName: "Urutkan menurut " + label
    Accessible.role: Accessible.ColumnHeader
    Accessible.name: "Urutkan menurut " + label
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    implicitHeight: 40
    implicitWidth: row.implicitWidth

    background: LmFocusRing { shown: root.visualFocus; controlRadius: Theme.radiusSm }
    // Built on Templates with no style beneath: nothing replaces this item,
    // so creating it at once (its ids make it so) loses nothing.
    contentItem: Item { // qmllint disable deferred-property-id
        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: root.alignRight ? parent.right : undefined
            spacing: 4
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontCaption
                font.weight: Theme.weightSemiBold
                color: root.current || root.hovered ? Theme.text : Theme.textSubtle
            }
            LmIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.current
                name: root.ascending ? "arrow-up" : "arrow-down"
                size: 12
                color: Theme.text
            }
        }
    }
}
