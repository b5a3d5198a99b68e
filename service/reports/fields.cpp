/*
 * Holds the table of every report figure with its wire key, its printed label and whether it is
 * money, plus one layout per report kind that picks keys from that table. fieldOf finds a key's
 * entry and layoutOf returns the layout of a kind; the PDF code uses both to turn keys into labels
 * and printed values, falling back to the bare key and a plain number for a key the table lacks.
 */
#include "service/reports/fields.h"

#include <array>

namespace lumora::service::reports {

namespace {

// Lookups scan this table by key, so entry order does not matter. Labels are not unique: "Jumlah"
// serves both total and count, and "Uang makan" serves mealEligible (a count) and mealAllowance
// (money). Printing therefore goes by the money flag, never by the label.
constexpr std::array kFields = {
    Field{"present", "Hadir"},
    Field{"late", "Telat"},
    Field{"halfDay", "Setengah hari"},
    Field{"absent", "Alpa"},
    Field{"other", "Lainnya"},
    Field{"total", "Jumlah"},
    Field{"scoreSum", "Skor"},
    Field{"mealEligible", "Uang makan"},
    Field{"workingMinutes", "Menit kerja"},
    Field{"missingCheckouts", "Belum pulang"},
    Field{"presentPercent", "Hadir %"},
    Field{"jobCount", "Jumlah pekerjaan"},
    Field{"jobRevenue", "Omzet pekerjaan", true},
    Field{"employeeShare", "Bagian karyawan", true},
    Field{"companyShare", "Bagian perusahaan", true},
    Field{"allocatedAmount", "Alokasi", true},
    Field{"outstanding", "Sisa utang", true},
    Field{"disbursements", "Pencairan", true},
    Field{"manualPayments", "Pelunasan manual", true},
    Field{"payrollDeductions", "Potong gaji", true},
    Field{"periodCount", "Periode"},
    Field{"gross", "Gaji kotor", true},
    Field{"net", "Gaji netto", true},
    Field{"commission", "Komisi", true},
    Field{"mealAllowance", "Uang makan", true},
    Field{"bonus", "Bonus", true},
    Field{"kasbonDeduction", "Potongan kasbon", true},
    Field{"otherDeductions", "Potongan lain", true},
    Field{"count", "Jumlah"},
    Field{"cashTotal", "Tunai", true},
    Field{"nonCashTotal", "Non-tunai", true},
    Field{"depositTotal", "Panjar", true},
    Field{"storeSales", "Pendapatan", true},
    Field{"outstandingKasbon", "Sisa kasbon", true},
    Field{"netSalaryPaid", "Gaji netto dibayar", true},
    Field{"manualKasbonPayments", "Pelunasan kasbon manual", true},
    Field{"expenses", "Beban", true},
    Field{"result", "Hasil", true},
};

} // namespace

// A linear scan of the whole table. The returned pointer points into the static array, so it stays
// valid for the program's life. If a key were listed twice, its first entry would win.
const Field* fieldOf(std::string_view key)
{
    for (const Field& f : kFields) {
        if (f.key == key)
            return &f;
    }
    return nullptr;
}

const KindLayout& layoutOf(Kind kind)
{
    // These layouts are function-local statics, built once on the first call. The returned
    // reference stays valid afterwards. The attendance layout leaves out scoreSum and
    // workingMinutes, which report.cpp still computes.
    static const KindLayout attendance{
        "present",
        {"late", "halfDay", "absent", "other", "total", "presentPercent", "mealEligible",
         "missingCheckouts"},
        {"present", "late", "halfDay", "absent", "total"}};
    static const KindLayout jobs{"jobRevenue",
                                 {"jobCount", "employeeShare", "companyShare"},
                                 {"jobCount", "employeeShare", "companyShare"}};
    static const KindLayout kasbon{
        "outstanding",
        {"disbursements", "manualPayments", "payrollDeductions"},
        {"outstanding", "disbursements", "manualPayments", "payrollDeductions"}};
    static const KindLayout payroll{
        "net",
        {"periodCount", "gross", "commission", "mealAllowance", "bonus", "kasbonDeduction",
         "otherDeductions"},
        {"gross", "net", "commission", "bonus", "kasbonDeduction", "otherDeductions"}};
    // An empty per-employee list makes the PDF skip the table for operational reports.
    static const KindLayout operational{
        "result",
        {"jobRevenue", "expenses", "netSalaryPaid", "outstandingKasbon", "manualKasbonPayments",
         "storeSales"},
        {}};
    static const KindLayout transactions{"storeSales",
                                         {"count", "cashTotal", "nonCashTotal", "depositTotal"},
                                         {"count", "cashTotal", "nonCashTotal", "depositTotal"}};
    switch (kind) {
    case Kind::Attendance: return attendance;
    case Kind::Jobs: return jobs;
    case Kind::Kasbon: return kasbon;
    case Kind::Payroll: return payroll;
    case Kind::Operational: return operational;
    // Transactions falls through to the final return, and so does any value outside the listed
    // enumerators. Every call therefore yields a layout.
    case Kind::Transactions: break;
    }
    return transactions;
}

} // namespace lumora::service::reports
