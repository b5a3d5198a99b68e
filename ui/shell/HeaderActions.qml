import QtQuick

// Where a header puts the actions a screen offers. While `compact` (a header
// short of room) every button inside that can give up its label keeps only
// its icon; the label stays its accessible name and tooltip.
Loader {
    id: root

    property Component actions: null
    property bool compact: false

    function applyCompact(item) {
        if (!item)
            return
        if (item.shrinksToIcon !== undefined)
            item.compact = root.compact
        for (let i = 0; i < item.children.length; ++i)
            applyCompact(item.children[i])
    }

    // An inactive loader is left out of the row, spacing included.
    visible: active
    active: actions !== null
    sourceComponent: actions
    onLoaded: applyCompact(item)
    onCompactChanged: applyCompact(item)
}
