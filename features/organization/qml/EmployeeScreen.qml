import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// "/employees/{id}", "Karyawan": one person. On the wide rail the team list
// stays on the left with him marked.
ShellScreen {
    id: root

    readonly property bool split: presentation === "split"
    readonly property bool phone: layout === "phone" || width < 600
    readonly property int pad: split ? Theme.space6 : 0

    objectName: "employeeScreen"
    model: split ? null : detail.model
    loadingRows: 5
    scrolls: !split

    Component {
        id: teamSplit
        TeamSplitList {}
    }
    Binding {
        target: splitList.item
        when: splitList.item !== null
        property: "selectedId"
        value: detail.employeeId
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: root.split
        spacing: 0

        Loader {
            id: splitList
            Layout.preferredWidth: 420
            Layout.fillHeight: true
            active: root.split
            visible: active
            sourceComponent: teamSplit
        }
        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            visible: root.split
            color: Theme.border
        }
        Flickable {
            id: detailScroller
            Layout.fillWidth: true
            Layout.fillHeight: root.split
            implicitHeight: contentHeight
            contentWidth: width
            contentHeight: detail.implicitHeight + 2 * root.pad
            interactive: root.split && contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: root.split

            EmployeeDetail {
                id: detail
                x: root.pad
                y: root.pad
                width: detailScroller.width - 2 * root.pad
                employeeId: Router.params.employeeId || "" // qmllint disable type
                ownState: root.split
                kind: root.split ? "split" : (root.phone ? "phone" : "page")
            }
        }
    }
}
