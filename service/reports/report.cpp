#include "service/reports/report.h"

#include <stdexcept>

namespace lumora::service::reports {

namespace {

Figures attendanceFigures(const store::AttendanceRow& r)
{
    return {{"present", r.present},
            {"late", r.late},
            {"halfDay", r.halfDay},
            {"absent", r.absent},
            {"other", r.total - r.present - r.late - r.halfDay - r.absent},
            {"total", r.total},
            {"presentPercent", percentOf(r.present + r.late + r.halfDay, r.total)},
            {"scoreSum", r.scoreSum},
            {"mealEligible", r.mealEligible},
            {"workingMinutes", r.workingMinutes},
            {"missingCheckouts", r.missingCheckouts}};
}

void attendanceReport(Connection& db, const TenantScope& scope, const store::Filter& f, Report& out)
{
    store::AttendanceRow all;
    for (const auto& r : store::attendanceByEmployee(db, scope, f)) {
        out.employees.push_back({r.employeeId, r.displayName, attendanceFigures(r)});
        all.present += r.present;
        all.late += r.late;
        all.halfDay += r.halfDay;
        all.absent += r.absent;
        all.total += r.total;
        all.scoreSum += r.scoreSum;
        all.mealEligible += r.mealEligible;
        all.workingMinutes += r.workingMinutes;
        all.missingCheckouts += r.missingCheckouts;
    }
    out.totals = attendanceFigures(all);
}

void jobsReport(Connection& db, const TenantScope& scope, const store::Filter& f, Report& out)
{
    for (const auto& r : store::jobsByEmployee(db, scope, f))
        out.employees.push_back({r.employeeId,
                                 r.displayName,
                                 {{"jobCount", r.jobCount},
                                  {"allocatedAmount", r.allocated},
                                  {"employeeShare", r.employeeShare},
                                  {"companyShare", r.companyShare}}});
    const store::JobsRow all = store::jobsTogether(db, scope, f);
    out.totals = {{"jobRevenue", all.allocated},
                  {"jobCount", all.jobCount},
                  {"employeeShare", all.employeeShare},
                  {"companyShare", all.companyShare}};
}

Figures kasbonFigures(const store::KasbonRow& r)
{
    return {{"outstanding", r.outstanding},
            {"disbursements", r.disbursements},
            {"manualPayments", r.manualPayments},
            {"payrollDeductions", r.payrollDeductions}};
}

void kasbonReport(Connection& db, const TenantScope& scope, const store::Filter& f, Report& out)
{
    store::KasbonRow all;
    for (const auto& r : store::kasbonByEmployee(db, scope, f)) {
        out.employees.push_back({r.employeeId, r.displayName, kasbonFigures(r)});
        all.outstanding += r.outstanding;
        all.disbursements += r.disbursements;
        all.manualPayments += r.manualPayments;
        all.payrollDeductions += r.payrollDeductions;
    }
    out.totals = kasbonFigures(all);
}

Figures tillFigures(const store::TillRow& r)
{
    return {{"count", r.count},
            {"cashTotal", r.cash},
            {"nonCashTotal", r.nonCash},
            {"depositTotal", r.deposit}};
}

void transactionsReport(Connection& db, const TenantScope& scope, const store::Filter& f,
                        Report& out)
{
    store::TillRow all;
    for (const auto& r : store::tillByCashier(db, scope, f)) {
        out.employees.push_back({r.employeeId, r.displayName, tillFigures(r)});
        all.count += r.count;
        all.cash += r.cash;
        all.nonCash += r.nonCash;
        all.deposit += r.deposit;
    }
    out.totals = tillFigures(all);
    out.totals.push_back({"storeSales", all.cash + all.nonCash + all.deposit});
    out.series = weekSeries(f.from, f.to, store::tillByDay(db, scope, f));
}

} // namespace

std::int64_t valueOf(const Figures& figures, std::string_view key)
{
    for (const Figure& f : figures) {
        if (f.key == key)
            return f.value;
    }
    return 0;
}

Report buildReport(Connection& db, const TenantScope& scope, Kind kind, const store::Filter& filter)
{
    Report out;
    out.kind = kind;
    out.from = filter.from;
    out.to = filter.to;
    switch (kind) {
    case Kind::Attendance: attendanceReport(db, scope, filter, out); break;
    case Kind::Jobs: jobsReport(db, scope, filter, out); break;
    case Kind::Kasbon: kasbonReport(db, scope, filter, out); break;
    case Kind::Transactions: transactionsReport(db, scope, filter, out); break;
    case Kind::Operational:
    case Kind::Payroll: throw std::logic_error("report kind not readable yet");
    }
    return out;
}

} // namespace lumora::service::reports
