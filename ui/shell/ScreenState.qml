import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell

// A screen model's load state where its content would be: the failure with
// "Coba lagi", a missing record with "Kembali" to the list, or, while
// nothing has loaded and the screen asks for it, a card of skeleton rows.
// ShellScreen places it; screens only name their model.
ColumnLayout {
    id: root

    property ScreenModel model: null
    // Skeleton rows while loading; 0: the content draws its own.
    property int loadingRows: 0

    readonly property bool failed: model !== null && model.failed
    readonly property bool showsLoading: model !== null && loadingRows > 0 && model.loading

    visible: failed || showsLoading
    spacing: 0

    LmStateView {
        Layout.fillWidth: true
        visible: root.failed
        kind: root.model && root.model.notFound ? "empty" : "error"
        iconName: root.model && root.model.notFound ? "inbox" : ""
        title: root.model ? root.model.errorText : ""
        actionLabel: root.model && root.model.notFound ? "Kembali" : "Coba lagi"
        onAction: root.model.notFound ? Router.navigate(Router.backTarget()) : root.model.retry()
    }

    LmCard {
        Layout.fillWidth: true
        visible: root.showsLoading
        LmSkeletonRows {
            Layout.fillWidth: true
            count: root.loadingRows
        }
    }
}
