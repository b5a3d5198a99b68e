import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Jobs

// The body of a job: amount, details, shares, receipt and the actions. The
// job screen shows it on a page of its own and beside the list.
ColumnLayout {
    id: root

    required property JobModel model
    property bool busy: false
    property string running: ""

    signal triggered(string key)
    signal moreRequested()
    signal enlargeRequested()

    spacing: Theme.space4
    visible: model.hasJob

    JobAmountCard {
        Layout.fillWidth: true
        model: root.model
        busy: root.busy
        onEditRequested: action => root.triggered(action)
    }
    JobDetailsCard {
        Layout.fillWidth: true
        visible: root.model.details.length > 0
        model: root.model
    }
    JobSharesCard {
        Layout.fillWidth: true
        visible: root.model.showsShares
        model: root.model
    }
    ReceiptCard {
        Layout.fillWidth: true
        model: root.model
        busy: root.busy
        onTakeRequested: root.triggered("receipt")
        onEnlargeRequested: root.enlargeRequested()
    }
    JobActionBar {
        Layout.fillWidth: true
        model: root.model
        busy: root.busy
        running: root.running
        onTriggered: key => root.triggered(key)
        onMoreRequested: root.moreRequested()
    }
}
