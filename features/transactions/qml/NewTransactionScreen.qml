import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Transactions

// "/transaksi/new": recording what came in at the till, with "Simpan" in a
// bar at the bottom; the recorded transaction then replaces the screen. On a
// wide rail the form sits in the split view's right pane beside the list.
ShellScreen {
    id: root

    readonly property bool split: presentation === "split"

    objectName: "newTransactionScreen"
    scrolls: !split

    NewTransactionModel {
        id: form
    }
    TransactionsModel {
        id: list
        active: root.split
    }

    LmNoAccessView {
        Layout.fillWidth: true
        visible: !form.mayCreate && !root.split
        message: form.noAccessMessage
        backTo: "/transaksi"
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: form.mayCreate && !root.split
        spacing: Theme.space5

        LmCard {
            Layout.fillWidth: true
            padding: Theme.space6
            TransactionForm {
                Layout.fillWidth: true
                model: form
                showsButton: false
            }
        }
        // The bottom bar: the button stays where the thumb is.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: save.implicitHeight + 2 * Theme.space3
            radius: Theme.radiusLg
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
            LmButton {
                id: save
                anchors.fill: parent
                anchors.margins: Theme.space3
                size: "lg"
                text: "Simpan"
                busy: form.busy
                enabled: form.canSave || form.busy
                onClicked: form.submit()
            }
        }
    }

    TransactionsSplit {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.split
        model: list

        PaneHeader {
            Layout.fillWidth: true
            title: "Catat transaksi"
            closes: true
        }
        TransactionForm {
            Layout.fillWidth: true
            visible: form.mayCreate
            model: form
        }
        LmNoAccessView {
            Layout.fillWidth: true
            visible: !form.mayCreate
            message: form.noAccessMessage
            backTo: "/transaksi"
        }
    }
}
