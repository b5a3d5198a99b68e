import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Organization

// "/employees", "Tim": the team with today's attendance, its filters and
// search; beside the list on the wide rail, the first listed person read
// only. `new=1` in the address opens the create dialog once.
ShellScreen {
    id: root

    readonly property bool split: presentation === "split"
    // A narrow content column (a phone, or a narrow window on the rail).
    readonly property bool phone: layout === "phone" || width < 600
    readonly property bool table: !split && !phone && width >= 880
    readonly property int pad: split ? Theme.space6 : 0

    objectName: "employeesScreen"
    model: team
    scrolls: !split
    actions: team.showsCreate(phone) ? addAction : null

    EmployeesModel {
        id: team
    }
    EmployeeFormModel {
        id: createForm
    }

    function openCreate() {
        createForm.startCreate()
        createDialog.open()
    }
    function readAddress() {
        const search = Router.search
        if (search.status !== undefined) // qmllint disable type
            team.applyAddressStatus(search.status) // qmllint disable type
        if (search["new"] === "1") { // qmllint disable type
            if (team.canCreate)
                openCreate()
            Router.replace(team.filterAddress())
        }
    }
    // The address is read once the router has placed the screen.
    Component.onCompleted: addressReader.start()
    Timer {
        id: addressReader
        interval: 0
        onTriggered: root.readAddress()
    }
    Connections {
        target: Router
        function onRouteChanged() {
            if (Router.path === "/employees")
                root.readAddress()
        }
    }

    // The shell header instantiates this Component in its own Loader, which
    // in Qt 6.4 refuses bound components; without the bound pragma qmllint
    // reports this file's ids as unqualified, though they resolve here.
    // qmllint disable unqualified
    Component {
        id: addAction
        LmButton {
            text: root.table ? "Karyawan baru" : "Tambah karyawan"
            Accessible.name: "Tambah karyawan"
            iconName: "plus-lg"
            onClicked: root.openCreate()
        }
    }
    // qmllint enable unqualified

    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: root.split
        spacing: 0

        Flickable {
            id: listScroller
            Layout.preferredWidth: root.split ? 420 : -1
            Layout.fillWidth: !root.split
            Layout.fillHeight: root.split
            implicitHeight: contentHeight
            contentWidth: width
            contentHeight: pane.implicitHeight + 2 * root.pad
            interactive: root.split && contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: root.split

            TeamPane {
                id: pane
                x: root.pad
                y: root.pad
                width: listScroller.width - 2 * root.pad
                model: team
                table: root.table
            }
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
            Layout.fillHeight: true
            visible: root.split
            contentWidth: width
            contentHeight: preview.implicitHeight + 2 * root.pad
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            LmStateView {
                x: root.pad
                y: root.pad
                width: detailScroller.width - 2 * root.pad
                visible: team.hasData && team.firstEmployeeId.length === 0
                kind: "empty"
                iconName: "person"
                title: "Pilih karyawan"
            }
            // Only beside the list does the first person's record load.
            EmployeeDetail {
                id: preview
                x: root.pad
                y: root.pad
                width: detailScroller.width - 2 * root.pad
                visible: team.firstEmployeeId.length > 0
                employeeId: root.split ? team.firstEmployeeId : ""
                readOnly: true
                ownState: true
                kind: "split"
            }
        }
    }

    EmployeeFormDialog {
        id: createDialog
        form: createForm
    }
}
