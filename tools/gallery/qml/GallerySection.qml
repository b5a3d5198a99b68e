import QtQuick
import QtQuick.Layouts
import Lumora.Common

// One card of the gallery.
LmCard {
    Layout.fillWidth: true
}
