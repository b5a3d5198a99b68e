pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Reports

// Every kind but transactions: the leading figure with the range it covers,
// the kind's other figures, then a card per employee.
ColumnLayout {
    id: root

    required property ReportsModel model

    spacing: Theme.space5

    LmCard {
        Layout.fillWidth: true
        objectName: "reportHeadline"
        spacing: Theme.space2
        Text {
            Layout.fillWidth: true
            text: root.model.headlineLabel
            font: Theme.labelFont
            color: Theme.textMuted
            elide: Text.ElideRight
        }
        Text {
            Layout.fillWidth: true
            visible: root.model.hasHeadlineValue
            text: root.model.headlineValue
            font.family: Theme.fontFamily
            font.pixelSize: root.width < 360 ? Theme.fontHeading : Theme.fontFigure
            font.weight: Theme.weightBold
            color: Theme.text
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: root.model.headlineLabel + " " + text
        }
        Text {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.model.caption
            font: Theme.smallFont
            color: Theme.textSubtle
        }
    }

    LmCard {
        Layout.fillWidth: true
        visible: root.model.rows.count > 0
        padding: 0
        spacing: 0
        Repeater {
            model: root.model.rows
            delegate: ColumnLayout {
                id: line
                required property int index
                required property string label
                required property string value
                Layout.fillWidth: true
                spacing: 0
                LmDivider {
                    Layout.fillWidth: true
                    visible: line.index > 0
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.space5
                    Layout.rightMargin: Theme.space5
                    implicitHeight: 44
                    Accessible.role: Accessible.StaticText
                    Accessible.name: line.label + " " + line.value
                    Text {
                        Layout.fillWidth: true
                        text: line.label
                        font: Theme.bodyFont
                        color: Theme.textMuted
                        elide: Text.ElideRight
                    }
                    Text {
                        text: line.value
                        font: Theme.bodyStrongFont
                        color: Theme.text
                    }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.model.employees.count > 0
        spacing: Theme.space3
        LmSectionHeader {
            Layout.fillWidth: true
            title: "Per karyawan"
        }
        Repeater {
            model: root.model.employees
            delegate: EmployeeCard {
                required property bool startsOpen
                required name
                required note
                required rows
                Layout.fillWidth: true
                // A press replaces this binding: the card then stays as
                // the user left it.
                open: startsOpen
            }
        }
    }
}
