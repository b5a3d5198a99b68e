/*
 * Builds a Report of one kind. It reads per-employee rows from the store, turns each row into
 * keyed figures and sums them into totals. buildReport copies the kind and range, then dispatches
 * to one builder per kind. Most builders sum the rows themselves. The jobs builder takes its
 * totals from a combined store query, and the payroll builder merges pay lines per employee.
 * valueOf reads 0 for any key a builder did not set.
 */
#include "service/reports/report.h"

#include "service/reports/pay_lines.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace lumora::service::reports {

namespace {

// "other" is whatever part of the total is not one of the four named statuses. For example, total
// 22 with present 15, late 3, halfDay 1 and absent 2 gives other 1. presentPercent counts present,
// late and half-day together over the total.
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
    // The totals' "other" and presentPercent are derived again from the summed counts rather than
    // summed per employee. The percentage is thus weighted by each employee's total.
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
    // Totals come from a separate store query, not from adding up the rows above. The combined
    // allocated amount becomes the headline jobRevenue, while each row carries its own share under
    // allocatedAmount, which the jobs layout never prints.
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
    // storeSales exists only in the totals. Cashier rows do not carry it, so the PDF adds up cash,
    // non-cash and deposit in its own column.
    out.totals.push_back({"storeSales", all.cash + all.nonCash + all.deposit});
    // The weekly series covers the filter's range and is built from the till's per-day rows.
    out.series = weekSeries(f.from, f.to, store::tillByDay(db, scope, f));
}

// A pay line's figures in the report's terms: every bonus together, and the
// deductions other than kasbon together.
Figures payFigures(const nlohmann::json& line)
{
    // A missing key reads as 0. nlohmann's value() throws if the key holds a value of another
    // type.
    const auto amount = [&](const char* key) { return line.value(key, Amount{0}); };
    return {{"gross", amount("gross")},
            {"net", amount("net")},
            {"commission", amount("jobEmployeeShare")},
            {"mealAllowance", amount("mealAllowance")},
            {"bonus", amount("bonus") + amount("transactionBonus")},
            {"kasbonDeduction", amount("kasbonDeduction")},
            {"otherDeductions", amount("otherDeduction") + amount("attendanceDeduction")}};
}

// Merges by key: a known key accumulates and a new key is appended. The first set added therefore
// fixes the order of the figures.
void add(Figures& into, const Figures& more)
{
    for (const Figure& f : more) {
        auto it = std::find_if(into.begin(), into.end(), [&](const Figure& g) { return g.key == f.key; });
        if (it == into.end())
            into.push_back(f);
        else
            it->value += f.value;
    }
}

void payrollReport(Connection& db, const TenantScope& scope, const store::Filter& f,
                   const std::string& today, Report& out)
{
    const PayLines pay = payLinesOf(db, scope, f, today);
    std::map<std::string, EmployeeFigures> byEmployee;
    // Seeding the totals with an empty line's figures puts all seven keys in place at zero. A
    // range without pay lines still reports every figure, in payFigures' order.
    out.totals = payFigures(nlohmann::json::object());
    for (const nlohmann::json& line : pay.lines) {
        // Lines without an employeeId are merged under the empty id.
        const std::string id = line.value("employeeId", "");
        EmployeeFigures& row = byEmployee[id];
        row.employeeId = id;
        // When an employee's lines disagree, the last line's display name wins.
        row.displayName = line.value("employeeDisplayName", "");
        const Figures figures = payFigures(line);
        add(row.figures, figures);
        add(out.totals, figures);
    }
    // periodCount goes first, ahead of the seven pay figures.
    out.totals.insert(out.totals.begin(), {"periodCount", pay.periodCount});
    for (auto& [id, row] : byEmployee)
        out.employees.push_back(std::move(row));
    // The map yields rows ordered by id, and this sort reorders them by display name. Equal names
    // fall back to the id, so their order stays fixed.
    std::sort(out.employees.begin(), out.employees.end(), [](const auto& a, const auto& b) {
        return std::tie(a.displayName, a.employeeId) < std::tie(b.displayName, b.employeeId);
    });
}

// Money in and out of the business over the range: the labour charges of
// counted jobs and the till's takings (separate streams: a job is settled by
// its acceptance, not through the till) and repaid advances come in; net pay
// of paid periods and advances paid out go out.
void operationalReport(Connection& db, const TenantScope& scope, const store::Filter& f, Report& out)
{
    // Result = job revenue + till takings + manual kasbon payments − (net salary paid + kasbon
    // disbursements). For example, 10,000,000 + 4,000,000 + 500,000 − (6,000,000 + 1,000,000) =
    // 7,500,000.
    const Amount jobRevenue = store::jobsTogether(db, scope, f).allocated;
    Amount storeSales = 0;
    for (const auto& r : store::tillByCashier(db, scope, f))
        storeSales += r.cash + r.nonCash + r.deposit;
    store::KasbonRow kasbon;
    // Payroll deductions of kasbon are not summed here; only outstanding, disbursements and manual
    // payments enter the operational figures.
    for (const auto& r : store::kasbonByEmployee(db, scope, f)) {
        kasbon.outstanding += r.outstanding;
        kasbon.disbursements += r.disbursements;
        kasbon.manualPayments += r.manualPayments;
    }
    const Amount netSalaryPaid = store::netSalaryPaid(db, scope, f);
    const Amount expenses = netSalaryPaid + kasbon.disbursements;
    out.totals = {{"result", jobRevenue + storeSales + kasbon.manualPayments - expenses},
                  {"jobRevenue", jobRevenue},
                  {"expenses", expenses},
                  {"netSalaryPaid", netSalaryPaid},
                  {"outstandingKasbon", kasbon.outstanding},
                  {"manualKasbonPayments", kasbon.manualPayments},
                  {"storeSales", storeSales}};
}

} // namespace

std::int64_t valueOf(const Figures& figures, std::string_view key)
{
    // A linear scan in which the first matching key wins.
    for (const Figure& f : figures) {
        if (f.key == key)
            return f.value;
    }
    return 0;
}

Report buildReport(Connection& db, const TenantScope& scope, Kind kind, const store::Filter& filter,
                   const std::string& today)
{
    Report out;
    out.kind = kind;
    out.from = filter.from;
    out.to = filter.to;
    // Each enumerator has its own case and there is no default. A value outside them returns a
    // report with kind and range but no figures.
    switch (kind) {
    case Kind::Attendance: attendanceReport(db, scope, filter, out); break;
    case Kind::Jobs: jobsReport(db, scope, filter, out); break;
    case Kind::Kasbon: kasbonReport(db, scope, filter, out); break;
    case Kind::Transactions: transactionsReport(db, scope, filter, out); break;
    case Kind::Payroll: payrollReport(db, scope, filter, today, out); break;
    case Kind::Operational: operationalReport(db, scope, filter, out); break;
    }
    return out;
}

} // namespace lumora::service::reports
