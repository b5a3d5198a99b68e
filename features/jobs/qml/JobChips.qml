import QtQuick
import Lumora.Common
import Lumora.Jobs

// The status chips; "Menunggu kasir" carries the number of waiting jobs.
LmSegmented {
    id: root

    required property JobsModel model

    objectName: "jobChips"
    label: "Saring pekerjaan"
    options: root.model.chips
    value: root.model.filter
    onActivated: value => root.model.filter = value
}
