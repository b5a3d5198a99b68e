import QtQuick
import Lumora.Common
import Lumora.Shell

// A failure while drawing outside any route: the whole interface is built
// again by "Coba lagi".
Rectangle {
    id: root

    signal retry()

    objectName: "faultView"
    color: Theme.background

    LmStateView {
        anchors.centerIn: parent
        width: Math.min(parent.width, 520)
        kind: "error"
        title: "Terjadi kesalahan"
        description: "Tampilan ini gagal dimuat. Coba buka ulang halaman."
        actionLabel: "Coba lagi"
        actionKind: "primary"
        onAction: root.retry()
    }
}
