/*
 * Reads what pay is computed from for one organization, one query per function. Each function
 * prepares its statement, binds scope.organizationId() first, then binds the optional employee
 * filter twice, because the "(? IS NULL OR col = ?)" pattern has two placeholders: with no
 * employee both are NULL and every row matches. Rows are stepped into plain structs. All functions
 * except activeStaff group the rows into a std::map keyed by employee id, so an employee with no
 * rows has no key at all. The functions share no state and can be called in any order.
 */
#include "service/payroll/sources.h"

#include <SQLiteCpp/Statement.h>
#include <nlohmann/json.hpp>

namespace lumora::service::payroll::sources {

namespace {

// Binds the text, or SQL NULL when absent (bind with only an index binds NULL), so the IS NULL
// test in the queries can see a missing filter.
void bindOptional(SQLite::Statement& q, int index, const std::optional<std::string>& text)
{
    if (text)
        q.bind(index, *text);
    else
        q.bind(index);
}

// A NULL column, text that is not valid JSON, or JSON that is not an array all give an empty list.
// Non-integer elements are skipped and the rest are kept as stored, with no range check:
// "[1,2,\"x\",5]" gives {1,2,5}.
std::vector<int> weekdaysFrom(const SQLite::Column& column)
{
    std::vector<int> out;
    if (column.isNull())
        return out;
    // With a null callback and exceptions turned off, invalid text yields a discarded value
    // instead of throwing, and is_array() then fails.
    const auto parsed = nlohmann::json::parse(column.getString(), nullptr, false);
    if (parsed.is_array()) {
        for (const auto& d : parsed) {
            if (d.is_number_integer())
                out.push_back(d.get<int>());
        }
    }
    return out;
}

} // namespace

// The LEFT JOIN keeps employees whose branch has no attendance rule. For them working_days is
// NULL, which gives empty weekdays, and the meal rate falls through COALESCE to 0 unless the
// employee has an own amount. Sorting by case-insensitive name then id makes equal names come out
// in a stable order.
std::vector<StaffMember> activeStaff(Connection& db, const TenantScope& scope,
                                     const std::optional<std::string>& onlyEmployee)
{
    auto& q = db.prepare(
        "SELECT e.id, e.display_name, e.attendance_required, e.hired_on,"
        " COALESCE(e.meal_allowance_amount, r.meal_allowance_amount, 0), r.working_days"
        " FROM employees e LEFT JOIN attendance_rules r ON r.branch_id = e.branch_id"
        " WHERE e.organization_id = ? AND e.status = 'active' AND e.counts_as_staff <> 0"
        " AND (? IS NULL OR e.id = ?)"
        " ORDER BY e.display_name COLLATE NOCASE, e.id");
    q.bind(1, scope.organizationId());
    bindOptional(q, 2, onlyEmployee);
    bindOptional(q, 3, onlyEmployee);
    std::vector<StaffMember> out;
    while (q.executeStep()) {
        StaffMember s;
        s.id = q.getColumn(0).getString();
        s.displayName = q.getColumn(1).getString();
        // The flag is stored as an integer; any nonzero value counts as required.
        s.attendanceRequired = q.getColumn(2).getInt() != 0;
        // A NULL hire date leaves hiredOn empty rather than holding an empty string.
        if (!q.getColumn(3).isNull())
            s.hiredOn = q.getColumn(3).getString();
        s.mealRate = q.getColumn(4).getInt64();
        s.workingWeekdays = weekdaysFrom(q.getColumn(5));
        out.push_back(std::move(s));
    }
    return out;
}

// Within each employee the schemes come newest effective_from first, so a front-to-back scan meets
// the latest scheme first. A NULL effective_until leaves the scheme open-ended. Only the columns
// read here are filled.
std::map<std::string, std::vector<employees::Scheme>>
schemes(Connection& db, const TenantScope& scope, const std::optional<std::string>& onlyEmployee)
{
    auto& q = db.prepare("SELECT employee_id, id, type, base_salary, company_share_percent,"
                         " effective_from, effective_until FROM compensations"
                         " WHERE organization_id = ? AND (? IS NULL OR employee_id = ?)"
                         " ORDER BY employee_id, effective_from DESC");
    q.bind(1, scope.organizationId());
    bindOptional(q, 2, onlyEmployee);
    bindOptional(q, 3, onlyEmployee);
    std::map<std::string, std::vector<employees::Scheme>> out;
    while (q.executeStep()) {
        employees::Scheme s;
        s.id = q.getColumn(1).getString();
        s.type = q.getColumn(2).getString();
        s.baseSalary = q.getColumn(3).getInt64();
        s.companySharePercent = q.getColumn(4).getInt();
        s.effectiveFrom = q.getColumn(5).getString();
        if (!q.getColumn(6).isNull())
            s.effectiveUntil = q.getColumn(6).getString();
        // operator[] creates the employee's vector on their first row; later rows append in query
        // order.
        out[q.getColumn(0).getString()].push_back(std::move(s));
    }
    return out;
}

// BETWEEN is inclusive and compares the dates as text, so from and to must use the same format as
// local_date. The inner JOIN drops records whose employee row is missing. The meal rate uses the
// branch of the record itself, not the employee's home branch as in activeStaff. With no ORDER BY,
// the order of days inside each vector is whatever SQLite returns.
std::map<std::string, std::vector<AttendanceDay>>
attendance(Connection& db, const TenantScope& scope, const std::string& from,
           const std::string& to, const std::optional<std::string>& onlyEmployee)
{
    auto& q = db.prepare(
        "SELECT a.employee_id, a.id, a.local_date, a.status, a.meal_eligible,"
        " COALESCE(e.meal_allowance_amount, r.meal_allowance_amount, 0)"
        " FROM attendance_records a JOIN employees e ON e.id = a.employee_id"
        " LEFT JOIN attendance_rules r ON r.branch_id = a.branch_id"
        " WHERE a.organization_id = ? AND a.local_date BETWEEN ? AND ?"
        " AND (? IS NULL OR a.employee_id = ?)");
    q.bind(1, scope.organizationId());
    q.bind(2, from);
    q.bind(3, to);
    bindOptional(q, 4, onlyEmployee);
    bindOptional(q, 5, onlyEmployee);
    std::map<std::string, std::vector<AttendanceDay>> out;
    while (q.executeStep()) {
        AttendanceDay d;
        d.recordId = q.getColumn(1).getString();
        d.localDate = q.getColumn(2).getString();
        d.status = q.getColumn(3).getString();
        d.mealEligible = q.getColumn(4).getInt() != 0;
        d.mealRate = q.getColumn(5).getInt64();
        out[q.getColumn(0).getString()].push_back(std::move(d));
    }
    return out;
}

std::map<std::string, std::vector<JobShare>>
jobShares(Connection& db, const TenantScope& scope, const std::string& from,
          const std::string& to, const std::optional<std::string>& onlyEmployee)
{
    // Only accepted or completed jobs dated within the inclusive range are read, and the
    // assignment must belong to the same organization as the job. The last column is the part of
    // the allocation that is not the employee's share: for allocated 100000 and share 60000 it is
    // 40000. Values fill JobShare in member order.
    auto& q = db.prepare(
        "SELECT a.employee_id, j.id, j.description, j.local_date, a.employee_share_amount,"
        " a.allocated_amount - a.employee_share_amount"
        " FROM jobs j JOIN job_assignments a ON a.job_id = j.id"
        " WHERE j.organization_id = ? AND a.organization_id = j.organization_id"
        " AND j.status IN ('accepted', 'completed') AND j.local_date BETWEEN ? AND ?"
        " AND (? IS NULL OR a.employee_id = ?)");
    q.bind(1, scope.organizationId());
    q.bind(2, from);
    q.bind(3, to);
    bindOptional(q, 4, onlyEmployee);
    bindOptional(q, 5, onlyEmployee);
    std::map<std::string, std::vector<JobShare>> out;
    while (q.executeStep()) {
        out[q.getColumn(0).getString()].push_back(
            {q.getColumn(1).getString(), q.getColumn(2).getString(), q.getColumn(3).getString(),
             q.getColumn(4).getInt64(), q.getColumn(5).getInt64()});
    }
    return out;
}

// Only disbursed or partially paid advances with a positive remaining amount are read. Rows are
// ordered by local_date, then created_at, with id breaking exact ties. Appending in that order
// keeps each employee's vector oldest first.
std::map<std::string, std::vector<OwingAdvance>>
owingAdvances(Connection& db, const TenantScope& scope,
              const std::optional<std::string>& onlyEmployee)
{
    // The same order the advances' own pay-all spreads a payment in.
    auto& q = db.prepare("SELECT employee_id, id, remaining_amount FROM cash_advances"
                         " WHERE organization_id = ? AND status IN ('disbursed', 'partially_paid')"
                         " AND remaining_amount > 0 AND (? IS NULL OR employee_id = ?)"
                         " ORDER BY local_date, created_at, id");
    q.bind(1, scope.organizationId());
    bindOptional(q, 2, onlyEmployee);
    bindOptional(q, 3, onlyEmployee);
    std::map<std::string, std::vector<OwingAdvance>> out;
    while (q.executeStep())
        out[q.getColumn(0).getString()].push_back(
            {q.getColumn(1).getString(), q.getColumn(2).getInt64()});
    return out;
}

} // namespace lumora::service::payroll::sources
