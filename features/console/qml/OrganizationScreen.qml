import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// "/platform/organizations/$orgId": one organization, its tab in the
// address (left out for the overview).
ShellScreen {
    id: root

    readonly property var head: orgModel.head

    objectName: "consoleOrganizationScreen"
    model: orgModel
    loadingRows: 6

    OrganizationModel {
        id: orgModel
        orgId: Router.params.orgId || "" // qmllint disable type
        search: Router.search
    }
    OrganizationActions { id: orgActions }

    LmButton {
        text: "Usaha"
        kind: "quiet"
        size: "sm"
        iconName: "arrow-left"
        onClicked: Router.navigate("/platform/organizations")
    }

    ConsolePageHeader {
        Layout.fillWidth: true
        Layout.topMargin: -Theme.space4
        eyebrow: "Usaha"
        title: root.head.name ?? ""
        subtitle: root.head.subtitle ?? ""

        // Centred on the buttons' line, which is taller than the pill.
        Item {
            width: statusPill.implicitWidth
            height: Theme.controlHeight
            LmStatusPill {
                id: statusPill
                anchors.verticalCenter: parent.verticalCenter
                text: root.head.statusLabel ?? ""
                tone: root.head.statusTone ?? "neutral"
            }
        }
        OrganizationStatusButtons {
            actions: orgActions
            isActive: root.head.isActive ?? true
            orgId: orgModel.orgId
            onSuspendRequested: suspendDialog.openFor(orgModel.orgId, root.head.name)
            onDeleteRequested: deleteDialog.openFor(orgModel.orgId, root.head.name)
        }
    }

    SuspensionBanner {
        Layout.fillWidth: true
        visible: root.head.isActive === false
        heading: root.head.suspendedBanner ?? ""
        reason: root.head.suspendedReason ?? ""
    }

    DetailTabs {
        Layout.fillWidth: true
        tabs: orgModel.tabs
        current: orgModel.tab
        onChosen: key => Router.replace(orgModel.tabAddress(key))
    }

    // Tabs that are not shown hold no organization, so they fetch nothing.
    OrganizationOverviewTab {
        Layout.fillWidth: true
        visible: orgModel.tab === ""
        org: orgModel
        onOpenNotes: Router.replace(orgModel.tabAddress("notes"))
    }
    OrganizationMembersTab {
        Layout.fillWidth: true
        visible: orgModel.tab === "members"
        orgId: visible ? orgModel.orgId : ""
    }
    OrganizationBranchesTab {
        Layout.fillWidth: true
        visible: orgModel.tab === "branches"
        org: orgModel
    }
    OrganizationLogTab {
        Layout.fillWidth: true
        visible: orgModel.tab === "activity"
        orgId: visible ? orgModel.orgId : ""
    }
    OrganizationNotesTab {
        Layout.fillWidth: true
        visible: orgModel.tab === "notes"
        orgId: visible ? orgModel.orgId : ""
    }
    OrganizationSettingsTab {
        Layout.fillWidth: true
        visible: orgModel.tab === "settings"
        org: orgModel
        actions: orgActions
        onSuspendRequested: suspendDialog.openFor(orgModel.orgId, root.head.name)
        onDeleteRequested: deleteDialog.openFor(orgModel.orgId, root.head.name)
    }

    SuspendOrganizationDialog {
        id: suspendDialog
        actions: orgActions
    }
    DeleteOrganizationDialog {
        id: deleteDialog
        actions: orgActions
    }
}
