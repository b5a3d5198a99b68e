import QtQuick
import Lumora.Shell

// An address that matches no route.
LmStateView {
    objectName: "notFound"
    kind: "empty"
    iconName: "search"
    title: "Halaman tidak ditemukan"
    actionLabel: "Ke Beranda"
    onAction: Router.navigate("/")
}
