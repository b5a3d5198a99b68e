pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Organization

// "Kompensasi berlaku": the scheme in force, and its job rates after the
// base share ("Umum").
LmCard {
    id: root

    required property EmployeeModel model
    property bool wide: true

    title: "Kompensasi berlaku"

    RowLayout {
        Layout.fillWidth: true
        visible: root.wide && root.model.hasScheme
        spacing: Theme.space3
        LmStatusPill {
            text: root.model.schemeType
            tone: "primary"
        }
        Text {
            Layout.fillWidth: true
            text: root.model.schemeSince
            font: Theme.smallFont
            color: Theme.textMuted
        }
    }
    LabelledRows {
        Layout.fillWidth: true
        rows: root.model.schemeRows
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.model.jobRates.length > 0
        spacing: Theme.space2
        LmDivider { Layout.fillWidth: true }
        Text {
            text: "Jenis persenan"
            font: Theme.labelFont
            color: Theme.text
        }
        Repeater {
            model: root.model.jobRates
            delegate: RowLayout {
                id: line
                required property var modelData
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: line.modelData.name
                    font: Theme.bodyFont
                    color: Theme.text
                    elide: Text.ElideRight
                }
                Text {
                    text: line.modelData.share
                    font: Theme.bodyStrongFont
                    color: Theme.text
                }
            }
        }
    }
}
