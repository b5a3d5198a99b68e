import QtQuick
import Lumora.Common

// The time-zone chooser: the three offered zones with their long labels
// (branch forms) or, with `shortLabels`, the short ones (organization set-up).
LmSelect {
    property bool shortLabels: false
    options: Dates.zoneOptions(shortLabels)
    value: Dates.defaultZone
}
