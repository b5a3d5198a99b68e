pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Shell
import Lumora.Reports

// "Belum": the staff who must clock in and have not yet today.
LmCard {
    id: root

    required property HomeModel home

    title: "Belum"
    objectName: "notYet"
    spacing: Theme.space1

    TeamTodayModel {
        id: team
        date: root.home.homeDate
    }

    LmSkeletonRows {
        Layout.fillWidth: true
        visible: !team.ready && !team.failed
        count: 2
    }
    Text {
        Layout.fillWidth: true
        visible: team.failed
        text: team.errorText
        font: Theme.bodyFont
        color: Theme.dangerText
        wrapMode: Text.Wrap
    }
    Text {
        Layout.fillWidth: true
        visible: team.ready && team.notYetRows.count === 0
        text: "Semua sudah absen."
        font: Theme.bodyFont
        color: Theme.textMuted
    }
    Repeater {
        model: team.ready ? team.notYetRows : null
        delegate: LmListRow {
            id: person
            required property string name
            required property string branch
            required property string address
            Layout.fillWidth: true
            title: person.name
            subtitle: person.branch
            avatarName: person.name
            onClicked: Router.navigate(person.address)
        }
    }
}
