import QtQuick
import QtQuick.Shapes
import Lumora.Common

// A person's photo in a circle, or the initials of `name` on a disc when
// there is no photo or it fails to load. `filled` paints the disc in the
// primary colour (admins), otherwise in the soft primary tint.
Item {
    id: root

    property string name: ""
    property url source: ""
    property int size: 36
    property bool filled: false
    property bool ringed: false
    // The colour around the circle, to round off the square photo.
    property color backdrop: Theme.surface
    readonly property bool showsPhoto: photo.status === Image.Ready

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: name

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: !root.showsPhoto
        color: root.filled ? Theme.primary : Theme.primarySoft
        Text {
            anchors.centerIn: parent
            text: Texts.initials(root.name)
            font.family: Theme.fontFamily
            font.pixelSize: Math.round(root.size * 0.38)
            font.weight: Theme.weightSemiBold
            color: root.filled ? Theme.textOnPrimary : Theme.primaryText
        }
    }

    Image {
        id: photo
        anchors.fill: parent
        source: root.source
        visible: root.showsPhoto
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: root.size * 2
        sourceSize.height: root.size * 2
        asynchronous: true
        smooth: true
    }
    // Corners outside the circle painted in the backdrop colour.
    Shape {
        anchors.fill: parent
        visible: root.showsPhoto
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            fillColor: root.backdrop
            strokeColor: "transparent"
            fillRule: ShapePath.OddEvenFill
            startX: 0; startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
            PathMove { x: root.width / 2; y: 0 }
            PathArc { x: root.width / 2; y: root.height; radiusX: root.width / 2; radiusY: root.height / 2 }
            PathArc { x: root.width / 2; y: 0; radiusX: root.width / 2; radiusY: root.height / 2 }
        }
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: width / 2
        color: "transparent"
        visible: root.ringed
        border.width: 2
        border.color: Theme.primary
    }
}
