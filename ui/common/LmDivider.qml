import QtQuick
import QtQuick.Layouts
import Lumora.Common

// A hairline between rows or sections.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    implicitWidth: 1
    color: Theme.border
}
