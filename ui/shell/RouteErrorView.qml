import QtQuick
import Lumora.Shell

// A route whose guards or screen failed for an unexpected reason.
LmStateView {
    objectName: "routeError"
    kind: "error"
    title: "Terjadi kesalahan"
    description: "Tampilan ini gagal dimuat. Coba buka ulang halaman."
    actionLabel: "Coba lagi"
    actionKind: "primary"
    onAction: Router.retry()
}
