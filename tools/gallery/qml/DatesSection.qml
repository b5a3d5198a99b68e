pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora.Common

GallerySection {
    id: section
    title: "Tanggal dan waktu"
    subtitle: "contoh untuk Kamis 5 Nov 2026"

    readonly property var samples: [
        ["formatDate", Dates.formatDate("2026-11-05")],
        ["formatLongDate", Dates.formatLongDate("2026-11-05")],
        ["formatWeekdayDate", Dates.formatWeekdayDate("2026-11-05")],
        ["formatWeekdayShort", Dates.formatWeekdayShort("2026-11-05")],
        ["formatMonth", Dates.formatMonth("2026-11")],
        ["formatDateRange", Dates.formatDateRange("2026-11-01", "2026-11-05")],
        ["formatMonthRange", Dates.formatMonthRange("2026-11")],
        ["formatTimestamp WIB", Dates.formatTimestamp("2026-11-05T00:52:00.000Z", "Asia/Jakarta")],
        ["formatTimeOnDay WIT", Dates.formatTimeOnDay("2026-11-05T16:10:00.000Z", "2026-11-05", "Asia/Jayapura")],
        ["relativeDayLabel", Dates.relativeDayLabel("2026-11-04", "2026-11-05")],
        ["workHoursText", Dates.workHoursText([{ start: "06:00:00", end: "12:00" }, { start: "13:00", end: "17:00:00" }])],
        ["zoneAbbreviation", Dates.zoneAbbreviation("Asia/Makassar")]
    ]

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: Theme.space4
        rowSpacing: 6
        Repeater {
            model: section.samples.length * 2
            delegate: Text {
                required property int index
                readonly property var sample: section.samples[Math.floor(index / 2)]
                Layout.fillWidth: index % 2 === 1
                text: index % 2 === 0 ? sample[0] : sample[1]
                font.family: index % 2 === 0 ? "monospace" : Theme.fontFamily
                font.pixelSize: index % 2 === 0 ? 12 : Theme.fontBody
                color: index % 2 === 0 ? Theme.textSubtle : Theme.text
                horizontalAlignment: index % 2 === 0 ? Text.AlignLeft : Text.AlignRight
            }
        }
    }
}
