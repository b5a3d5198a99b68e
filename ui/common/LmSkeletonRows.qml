pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common

// Loading placeholders in the shape of list rows, announced as "Memuat…".
ColumnLayout {
    id: root
    property int count: 3
    property bool showAvatar: true

    objectName: "Memuat…"
    Accessible.role: Accessible.StaticText
    Accessible.name: "Memuat…"
    spacing: Theme.space4

    Repeater {
        model: root.count
        delegate: RowLayout {
            id: skeletonRow
            required property int index
            Layout.fillWidth: true
            spacing: Theme.space3
            LmSkeleton {
                visible: root.showAvatar
                circle: true
                implicitWidth: 36
                implicitHeight: 36
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.space2
                LmSkeleton {
                    Layout.preferredWidth: [180, 140, 200, 160][skeletonRow.index % 4]
                    implicitHeight: 12
                }
                LmSkeleton {
                    Layout.preferredWidth: [110, 90, 130, 100][skeletonRow.index % 4]
                    implicitHeight: 10
                }
            }
            LmSkeleton {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 72
                implicitHeight: 12
            }
        }
    }
}
