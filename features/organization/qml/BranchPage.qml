import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// One branch: its name and zone, the location and GPS limits, the
// attendance rule with its windows, the live preview, saving and archiving.
ColumnLayout {
    id: root

    property alias branchId: branch.branchId
    readonly property BranchModel model: branch

    spacing: Theme.space5

    BranchModel {
        id: branch
    }

    RowLayout {
        Layout.fillWidth: true
        visible: branch.hasBranch
        spacing: Theme.space3
        Text {
            Layout.fillWidth: true
            text: branch.title
            font: Theme.headingFont
            color: Theme.text
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        LmStatusPill {
            visible: branch.archived
            text: "Diarsipkan"
            tone: "neutral"
        }
        LmButton {
            visible: branch.canArchive
            text: branch.archived ? "Aktifkan" : "Arsipkan"
            kind: "outline"
            enabled: !branch.saving
            onClicked: branch.toggleArchived()
        }
        LmButton {
            visible: branch.showsSave
            objectName: "saveBranch"
            text: "Simpan"
            busy: branch.saving
            enabled: branch.canSave || branch.saving
            onClicked: branch.save()
        }
    }

    LmCard {
        Layout.fillWidth: true
        visible: branch.hasBranch
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space3
            LmTextField {
                Layout.fillWidth: true
                label: "Nama cabang"
                text: branch.name
                readOnly: !branch.canEditBranch || branch.saving
                onTextEdited: branch.setBranchField("name", text)
            }
            LmZoneSelect {
                Layout.fillWidth: true
                label: "Zona waktu"
                value: branch.timezone
                enabled: branch.canEditBranch && !branch.saving
                onActivated: value => branch.setBranchField("timezone", value)
            }
        }
    }

    LmCard {
        Layout.fillWidth: true
        visible: branch.hasBranch
        title: "Lokasi"

        Rectangle {
            Layout.fillWidth: true
            visible: branch.pinMissing
            implicitHeight: warning.implicitHeight + 2 * Theme.space3
            radius: Theme.radiusMd
            color: Theme.toneSoft("warning")
            Text {
                id: warning
                anchors.fill: parent
                anchors.margins: Theme.space3
                text: OrgTexts.pinWarning()
                font: Theme.smallFont
                color: Theme.toneText("warning")
                wrapMode: Text.Wrap
            }
        }
        GridLayout {
            Layout.fillWidth: true
            columns: root.width >= 560 ? 2 : 1
            rowSpacing: Theme.space3
            columnSpacing: Theme.space3
            LmTextField {
                Layout.fillWidth: true
                label: "Lintang"
                placeholder: "-2.5337"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: branch.latitude
                readOnly: !branch.canEditBranch || branch.saving
                onTextEdited: branch.setBranchField("latitude", text)
            }
            LmTextField {
                Layout.fillWidth: true
                label: "Bujur"
                placeholder: "140.7181"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: branch.longitude
                readOnly: !branch.canEditBranch || branch.saving
                onTextEdited: branch.setBranchField("longitude", text)
            }
            LmTextField {
                Layout.fillWidth: true
                label: "Radius (m)"
                Accessible.name: "Radius lokasi (meter)"
                inputMethodHints: Qt.ImhDigitsOnly
                text: branch.geofence
                readOnly: !branch.canEditBranch || branch.saving
                onTextEdited: branch.setBranchField("geofence", text)
            }
            LmTextField {
                Layout.fillWidth: true
                label: "Akurasi maks (m)"
                Accessible.name: "Akurasi GPS maksimum (meter)"
                inputMethodHints: Qt.ImhDigitsOnly
                text: branch.accuracy
                readOnly: !branch.canEditBranch || branch.saving
                onTextEdited: branch.setBranchField("accuracy", text)
            }
        }
    }

    WorkHoursCard {
        Layout.fillWidth: true
        visible: branch.hasRule
        model: branch
    }
    WindowsCard {
        Layout.fillWidth: true
        visible: branch.hasRule
        model: branch
        onWindowOpened: index => windowDialog.show(index)
    }
    PreviewCard {
        Layout.fillWidth: true
        visible: branch.hasBranch
        model: branch
    }

    WindowDialog {
        id: windowDialog
        model: branch
    }
}
