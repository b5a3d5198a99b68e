pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Console

// "Anggota": every account of the organization with its role, last visit
// and login state; one opens the account's page.
LmCard {
    id: root

    property string orgId: ""

    title: "Anggota"
    subtitle: members.hasData ? members.title : ""

    OrganizationMembersModel {
        id: members
        orgId: root.orgId
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.width >= 760 ? 3 : 1
        columnSpacing: Theme.space3
        rowSpacing: Theme.space3
        LmTextField {
            Layout.fillWidth: true
            placeholder: "Cari nama atau email"
            iconName: "search"
            onTextEdited: members.query = text
        }
        LmSelect {
            Layout.preferredWidth: 180
            placeholder: "Semua peran"
            options: members.roleOptions
            value: members.role
            onActivated: value => members.role = value
        }
        LmSegmented {
            label: "Masuk"
            options: members.loginOptions
            value: members.login
            onActivated: value => members.login = value
        }
    }

    LmSkeletonRows {
        Layout.fillWidth: true
        visible: members.loading
        count: 4
    }
    TabState {
        Layout.fillWidth: true
        visible: members.failed
        failure: true
        text: members.errorText
        onRetry: members.retry()
    }
    TabState {
        Layout.fillWidth: true
        visible: members.hasData && members.rows.length === 0
        text: members.total === 0 ? "Belum ada anggota." : "Tidak ada anggota yang cocok."
    }

    Repeater {
        model: members.rows
        LmListRow {
            id: memberRow
            required property var modelData
            Layout.fillWidth: true
            objectName: "member-" + modelData.name
            avatarName: modelData.name
            title: modelData.name
            subtitle: modelData.detail + " · " + modelData.role
                      + (modelData.lastSeen.length > 0 ? " · " + modelData.lastSeen : "")
            clickable: true
            showChevron: true
            trailing: LmStatusPill {
                text: memberRow.modelData.loginLabel
                tone: memberRow.modelData.loginTone
                dot: false
            }
            onClicked: Router.navigate(modelData.address)
        }
    }
}
