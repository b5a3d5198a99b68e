pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Attendance

// The records needing review in a card: a skeleton of three rows while
// loading, the failure with "Coba lagi", the empty text, or the rows with
// "Menampilkan n dari total" when the service holds more. The staff screen
// embeds it with its search text.
ColumnLayout {
    id: root

    property alias search: review.search
    readonly property AttendanceReviewModel model: review

    objectName: "reviewList"
    spacing: Theme.space3

    AttendanceReviewModel {
        id: review
    }

    LmStateView {
        Layout.fillWidth: true
        visible: review.failed
        kind: "error"
        title: review.errorText
        actionLabel: "Coba lagi"
        onAction: review.retry()
    }

    Rectangle {
        Layout.fillWidth: true
        visible: !review.failed
        implicitHeight: column.implicitHeight + 2 * Theme.space2
        radius: Theme.radiusLg
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.space2
            spacing: 0

            LmSkeletonRows {
                Layout.fillWidth: true
                Layout.margins: Theme.space2
                visible: review.loading
                count: 3
            }
            LmStateView {
                Layout.fillWidth: true
                visible: review.empty
                kind: "empty"
                iconName: "check-circle-fill"
                compact: true
                title: review.emptyText
            }
            Repeater {
                model: review.rows
                delegate: ReviewRow {
                    required property int index
                    Layout.fillWidth: true
                    divider: index < review.rows.count - 1
                }
            }
        }
    }

    Text {
        Layout.fillWidth: true
        visible: text.length > 0
        text: review.showingLine
        font: Theme.smallFont
        color: Theme.textMuted
        horizontalAlignment: Text.AlignHCenter
        objectName: "showingLine"
    }
}
