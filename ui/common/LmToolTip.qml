import QtQuick
import QtQuick.Templates as T
import Lumora.Common

// A small label under the item it is placed in, shown while `shown` (after
// `delay` ms, so passing the pointer over a row of icons stays quiet).
T.ToolTip {
    id: root

    property bool shown: false

    visible: shown && text.length > 0
    x: Math.round(((parent ? parent.width : 0) - width) / 2)
    y: (parent ? parent.height : 0) + Theme.space1
    padding: Theme.space2
    implicitWidth: Math.min(320, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    closePolicy: T.Popup.NoAutoClose

    contentItem: Text { // qmllint disable deferred-property-id
        text: root.text
        font: Theme.captionFont
        color: Theme.background
        wrapMode: Text.Wrap
    }
    background: Rectangle { // qmllint disable deferred-property-id
        radius: Theme.radiusSm
        color: Theme.text
    }
}
