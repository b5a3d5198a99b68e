import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lumora.Common

// The whole-window page of onboarding and the disabled notice: the logo in
// the corner and the content centred in one column that scrolls when the
// window is short.
Rectangle {
    id: root

    default property alias content: column.data
    property int columnWidth: 440

    color: Theme.background

    RowLayout {
        id: brand
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: Theme.space8
        spacing: Theme.space2 + 2
        z: 1
        Image {
            source: Theme.dark ? "qrc:/lumora/logo/lumora-logo-dark.svg"
                               : "qrc:/lumora/logo/lumora-logo-light.svg"
            sourceSize.width: 30
                sourceSize.height: 25
            Layout.preferredWidth: 30
            Layout.preferredHeight: 25
            fillMode: Image.PreserveAspectFit
            Accessible.ignored: true
        }
        Text {
            text: "Lumora"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontTitle
            font.weight: Theme.weightBold
            color: Theme.text
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Item {
            id: page
            width: scroller.width
            height: Math.max(scroller.height, column.implicitHeight + 2 * Theme.space12 + 2 * brand.height)

            ColumnLayout {
                id: column
                width: Math.min(root.columnWidth, parent.width - 2 * Theme.space6)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.space6
            }
        }
    }
}
