import QtQuick
import Lumora.Common
import Lumora.Organization

// "Riwayat kompensasi" as a table: every scheme with its period, the one in
// force and the one to come marked.
LmTable {
    id: root

    required property EmployeeModel model

    label: "Riwayat kompensasi"
    rows: model.history
    loading: !model.complete
    emptyText: "Belum ada riwayat kompensasi."
    columns: [
        { title: "Jenis", role: "type", kind: "strong" },
        { title: "Gaji harian", role: "base", width: 140 },
        { title: "Periode", role: "period", kind: "muted" },
        { title: "", role: "pill", toneRole: "pillTone", kind: "pill", width: 120 }
    ]
}
