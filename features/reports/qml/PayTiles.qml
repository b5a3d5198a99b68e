import QtQuick
import QtQuick.Layouts
import Lumora.Common
import Lumora.Reports

// The employee's month: days present, jobs, pay so far and the kasbon
// still owed. The rail keeps the last two, pay only while a line exists or
// is loading. A tile whose request failed is left out.
GridLayout {
    id: root

    required property HomeModel home
    readonly property bool full: home.sidebar

    columns: full ? (width >= 900 ? 4 : 2) : 2
    columnSpacing: Theme.space4
    rowSpacing: Theme.space4
    readonly property bool shown: pay.payShown || pay.kasbonShown

    visible: shown

    PayHomeModel {
        id: pay
    }

    LmTile {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        visible: root.full && pay.payShown
        label: pay.daysLabel
        value: pay.daysText
        iconName: "calendar3"
        loading: pay.payLoading
    }
    LmTile {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        visible: root.full && pay.payShown && pay.jobsShown
        label: "Pekerjaan"
        value: pay.jobCountText
        iconName: "briefcase"
        loading: pay.payLoading
    }
    LinkTile {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        visible: pay.payShown && (root.full || pay.hasLine || pay.payLoading)
        label: "Gaji sementara"
        value: pay.netText
        iconName: "wallet2"
        loading: pay.payLoading
        to: "/payroll"
    }
    LinkTile {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        visible: pay.kasbonShown
        label: "Sisa kasbon"
        value: pay.kasbonText
        iconName: "cash"
        loading: pay.kasbonLoading
        to: "/kasbon"
    }
}
