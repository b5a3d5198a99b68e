/*
 * Reads each report's figures from SQLite with statements that share one fixed numbering of
 * placeholders. A filter that was not sent is bound as NULL, and every condition is written as "?n
 * IS NULL OR ...", so each query is a single unchanging text. Tables keyed by local date bind the
 * range as inclusive day strings through bindDays. Timestamped tables, namely paid payroll periods
 * and the kasbon ledger, bind fromMs and the exclusive untilMs instead. Per-employee results come
 * back ordered by display name, then id, so employees with the same name keep a stable order.
 */
#include "service/reports/store.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::reports::store {

namespace {

// Which employees a report covers: one (?4), those holding a role (?5), or
// everybody. A filter not sent is bound as NULL and lets every row through,
// so each query stays one fixed statement.
std::string employeeConditions(const std::string& column)
{
    // The role filter goes through memberships, matching the employee's user_id within the same
    // organization (?1). ?5 therefore selects employees whose membership holds that role.
    return " AND (?4 IS NULL OR " + column + " = ?4)"
           " AND (?5 IS NULL OR " + column + " IN (SELECT re.id FROM employees re"
           " JOIN memberships rm ON rm.organization_id = re.organization_id AND rm.user_id = re.user_id"
           " WHERE re.organization_id = ?1 AND rm.role_id = ?5))";
}

// Records without a branch of their own (advances, pay lines) follow the
// employee's branch.
std::string employeeBranchCondition(const std::string& column)
{
    // Used only where the record has no branch column. Attendance, jobs and transactions filter ?6
    // on their own branch_id instead.
    return " AND (?6 IS NULL OR " + column + " IN (SELECT be.id FROM employees be"
           " WHERE be.organization_id = ?1 AND be.branch_id = ?6))";
}

void bindText(SQLite::Statement& q, int index, const std::optional<std::string>& text)
{
    // Binding NULL makes "?n IS NULL" true, which switches that condition off.
    if (text)
        q.bind(index, *text);
    else
        q.bind(index);
}

// ?1 organization, ?2 ?3 the range (days or instants), ?4 employee, ?5 role,
// ?6 branch, ?7 the kind's own status or type filter.
void bindCommon(SQLite::Statement& q, const TenantScope& scope, const Filter& f)
{
    // ?2, ?3 and ?7 are left to the caller, because their meaning differs per query.
    q.bind(1, scope.organizationId());
    bindText(q, 4, f.employeeId);
    bindText(q, 5, f.roleId);
    bindText(q, 6, f.branchId);
}

void bindDays(SQLite::Statement& q, const TenantScope& scope, const Filter& f,
              const std::optional<std::string>& own)
{
    bindCommon(q, scope, f);
    // Day strings compared against local_date columns, inclusive at both ends.
    q.bind(2, f.from);
    q.bind(3, f.to);
    bindText(q, 7, own);
}

bool exists(Connection& db, const std::string& sql, const TenantScope& scope, const std::string& id)
{
    // The SQL uses plain ? placeholders, which take positions 1 and 2 in order of appearance.
    auto& q = db.prepare(sql);
    q.bind(1, scope.organizationId());
    q.bind(2, id);
    // A single step that yields a row means the id exists in this organization.
    return q.executeStep();
}

// With no jobStatus, only accepted and completed jobs count. A sent status replaces that default
// with an exact match, so "draft" jobs can still be reported.
const std::string kJobsWhere =
    " FROM job_assignments a"
    " JOIN jobs j ON j.id = a.job_id AND j.organization_id = a.organization_id"
    " JOIN employees e ON e.id = a.employee_id"
    " WHERE a.organization_id = ?1 AND j.local_date >= ?2 AND j.local_date <= ?3"
    " AND (?6 IS NULL OR j.branch_id = ?6)"
    " AND (CASE WHEN ?7 IS NULL THEN j.status IN ('accepted', 'completed') ELSE j.status = ?7 END)" +
    employeeConditions("a.employee_id");

} // namespace

bool employeeExists(Connection& db, const TenantScope& scope, const std::string& id)
{
    return exists(db, "SELECT 1 FROM employees WHERE organization_id = ? AND id = ?", scope, id);
}

bool branchExists(Connection& db, const TenantScope& scope, const std::string& id)
{
    return exists(db, "SELECT 1 FROM branches WHERE organization_id = ? AND id = ?", scope, id);
}

bool roleExists(Connection& db, const TenantScope& scope, const std::string& id)
{
    return exists(db, "SELECT 1 FROM roles WHERE organization_id = ? AND id = ?", scope, id);
}

std::set<std::string> coveredEmployees(Connection& db, const TenantScope& scope, const Filter& filter)
{
    // Here the branch filter uses the employee's own branch_id. The statement has no ?2, ?3 or ?7,
    // so the range and kind filters play no part.
    auto& q = db.prepare("SELECT e.id FROM employees e WHERE e.organization_id = ?1" +
                         employeeConditions("e.id") + employeeBranchCondition("e.id"));
    bindCommon(q, scope, filter);
    std::set<std::string> ids;
    while (q.executeStep())
        ids.insert(q.getColumn(0).getString());
    return ids;
}

Amount netSalaryPaid(Connection& db, const TenantScope& scope, const Filter& filter)
{
    // A line counts by its period's paid_at, in [fromMs, untilMs); COALESCE returns 0 when no line
    // matches.
    auto& q = db.prepare(
        "SELECT COALESCE(SUM(l.net), 0) FROM payroll_lines l"
        " JOIN payroll_periods p ON p.id = l.period_id AND p.organization_id = l.organization_id"
        " WHERE l.organization_id = ?1 AND p.status = 'paid' AND p.paid_at >= ?2 AND p.paid_at < ?3" +
        employeeConditions("l.employee_id") + employeeBranchCondition("l.employee_id"));
    bindCommon(q, scope, filter);
    // The range is bound as instants here, not day strings, because paid_at is a timestamp.
    q.bind(2, filter.fromMs);
    q.bind(3, filter.untilMs);
    return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}

std::vector<AttendanceRow> attendanceByEmployee(Connection& db, const TenantScope& scope,
                                                const Filter& filter)
{
    // Each SUM of a comparison counts matching rows, since SQLite evaluates a true comparison to 1
    // and a false one to 0.
    auto& q = db.prepare(
        "SELECT r.employee_id, e.display_name,"
        " SUM(r.status = 'present'), SUM(r.status = 'late'), SUM(r.status = 'half_day'),"
        " SUM(r.status = 'absent'), COUNT(*), SUM(r.score), SUM(r.meal_eligible <> 0),"
        " SUM(CASE WHEN r.clock_in_at IS NOT NULL AND r.clock_out_at IS NOT NULL"
        "     THEN (r.clock_out_at - r.clock_in_at) / 60000 ELSE 0 END),"
        " SUM(r.clock_in_at IS NOT NULL AND r.clock_out_at IS NULL)"
        " FROM attendance_records r JOIN employees e ON e.id = r.employee_id"
        " WHERE r.organization_id = ?1 AND r.local_date >= ?2 AND r.local_date <= ?3"
        " AND (?6 IS NULL OR r.branch_id = ?6) AND (?7 IS NULL OR r.status = ?7)" +
        employeeConditions("r.employee_id") +
        " GROUP BY r.employee_id ORDER BY e.display_name, r.employee_id");
    // ?6 is the attendance record's own branch and ?7 its status, so filtering on "late" leaves
    // only late records in every column, including total.
    bindDays(q, scope, filter, filter.attendanceStatus);
    std::vector<AttendanceRow> rows;
    while (q.executeStep()) {
        AttendanceRow r;
        r.employeeId = q.getColumn(0).getString();
        r.displayName = q.getColumn(1).getString();
        r.present = q.getColumn(2).getInt64();
        r.late = q.getColumn(3).getInt64();
        r.halfDay = q.getColumn(4).getInt64();
        r.absent = q.getColumn(5).getInt64();
        r.total = q.getColumn(6).getInt64();
        r.scoreSum = q.getColumn(7).getInt64();
        r.mealEligible = q.getColumn(8).getInt64();
        // Minutes are truncated per record before summing: 150000 ms adds 2. A record missing
        // either clock time adds 0.
        r.workingMinutes = q.getColumn(9).getInt64();
        // A record with a clock-in but no clock-out counts as a missing checkout.
        r.missingCheckouts = q.getColumn(10).getInt64();
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<JobsRow> jobsByEmployee(Connection& db, const TenantScope& scope, const Filter& filter)
{
    auto& q = db.prepare("SELECT a.employee_id, e.display_name, COUNT(*), SUM(a.allocated_amount),"
                         " SUM(a.employee_share_amount),"
                         " SUM(a.allocated_amount - a.employee_share_amount)" +
                         kJobsWhere + " GROUP BY a.employee_id ORDER BY e.display_name, a.employee_id");
    bindDays(q, scope, filter, filter.jobStatus);
    std::vector<JobsRow> rows;
    while (q.executeStep()) {
        JobsRow r;
        r.employeeId = q.getColumn(0).getString();
        r.displayName = q.getColumn(1).getString();
        // COUNT(*) counts assignment rows, so a job shared by two employees appears in both of
        // their rows.
        r.jobCount = q.getColumn(2).getInt64();
        r.allocated = q.getColumn(3).getInt64();
        r.employeeShare = q.getColumn(4).getInt64();
        // companyShare is what remains of each allocated amount after the employee's share.
        r.companyShare = q.getColumn(5).getInt64();
        rows.push_back(std::move(r));
    }
    return rows;
}

JobsRow jobsTogether(Connection& db, const TenantScope& scope, const Filter& filter)
{
    // COUNT(DISTINCT a.job_id) counts a shared job once, where the per-employee rows count it for
    // each assignee. COALESCE keeps the sums at 0 when nothing matches.
    auto& q = db.prepare("SELECT COUNT(DISTINCT a.job_id), COALESCE(SUM(a.allocated_amount), 0),"
                         " COALESCE(SUM(a.employee_share_amount), 0),"
                         " COALESCE(SUM(a.allocated_amount - a.employee_share_amount), 0)" +
                         kJobsWhere);
    bindDays(q, scope, filter, filter.jobStatus);
    JobsRow r;
    if (q.executeStep()) {
        r.jobCount = q.getColumn(0).getInt64();
        r.allocated = q.getColumn(1).getInt64();
        r.employeeShare = q.getColumn(2).getInt64();
        r.companyShare = q.getColumn(3).getInt64();
    }
    return r;
}

std::vector<KasbonRow> kasbonByEmployee(Connection& db, const TenantScope& scope,
                                        const Filter& filter)
{
    // The balance at the end of the range replays the ledger up to then: a
    // disbursement (and a reversal of a repayment) adds to the debt, every
    // other entry takes from it. Up to today this equals the advances' own
    // remaining amounts.
    auto& q = db.prepare(
        "SELECT c.employee_id, e.display_name,"
        " SUM(CASE WHEN l.type = 'advance_disbursement' AND l.created_at >= ?2 THEN l.amount ELSE 0 END),"
        " SUM(CASE WHEN l.type = 'manual_payment' AND l.created_at >= ?2 THEN l.amount ELSE 0 END),"
        " SUM(CASE WHEN l.type = 'payroll_deduction' AND l.created_at >= ?2 THEN l.amount ELSE 0 END),"
        " SUM(CASE WHEN l.type IN ('advance_disbursement', 'reversal') THEN l.amount ELSE -l.amount END)"
        " FROM cash_advance_ledger l"
        " JOIN cash_advances c ON c.id = l.cash_advance_id AND c.organization_id = l.organization_id"
        " JOIN employees e ON e.id = c.employee_id"
        " WHERE l.organization_id = ?1 AND l.created_at < ?3" +
        employeeConditions("c.employee_id") + employeeBranchCondition("c.employee_id") +
        " GROUP BY c.employee_id ORDER BY e.display_name, c.employee_id");
    bindCommon(q, scope, filter);
    // The ledger is timestamped, so ?2 and ?3 are instants. ?3 limits every entry read, while ?2
    // only limits the three movement columns, not the balance.
    q.bind(2, filter.fromMs);
    q.bind(3, filter.untilMs);
    std::vector<KasbonRow> rows;
    while (q.executeStep()) {
        KasbonRow r;
        r.employeeId = q.getColumn(0).getString();
        r.displayName = q.getColumn(1).getString();
        r.disbursements = q.getColumn(2).getInt64();
        r.manualPayments = q.getColumn(3).getInt64();
        r.payrollDeductions = q.getColumn(4).getInt64();
        // Example: 500 disbursed before the range and 200 paid manually within it gives
        // disbursements 0, manualPayments 200 and outstanding 300.
        r.outstanding = q.getColumn(5).getInt64();
        // Someone who owed nothing and moved nothing in the range has no row.
        if (r.disbursements || r.manualPayments || r.payrollDeductions || r.outstanding)
            rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<TillRow> tillByCashier(Connection& db, const TenantScope& scope, const Filter& filter)
{
    // A CASE without ELSE yields NULL for other payment types, which SUM skips; COALESCE turns an
    // all-NULL sum into 0.
    auto& q = db.prepare(
        "SELECT t.employee_id, e.display_name, COUNT(*),"
        " COALESCE(SUM(CASE WHEN t.payment_type = 'cash' THEN t.amount END), 0),"
        " COALESCE(SUM(CASE WHEN t.payment_type = 'non_cash' THEN t.amount END), 0),"
        " COALESCE(SUM(CASE WHEN t.payment_type = 'deposit' THEN t.amount END), 0)"
        " FROM transactions t JOIN employees e ON e.id = t.employee_id"
        " WHERE t.organization_id = ?1 AND t.local_date >= ?2 AND t.local_date <= ?3"
        " AND t.status = 'posted' AND (?6 IS NULL OR t.branch_id = ?6)"
        " AND (?7 IS NULL OR t.payment_type = ?7)" +
        employeeConditions("t.employee_id") +
        " GROUP BY t.employee_id ORDER BY e.display_name, t.employee_id");
    // Only posted transactions count. With paymentType sent, the other two amount columns come
    // back 0.
    bindDays(q, scope, filter, filter.paymentType);
    std::vector<TillRow> rows;
    while (q.executeStep()) {
        TillRow r;
        r.employeeId = q.getColumn(0).getString();
        r.displayName = q.getColumn(1).getString();
        r.count = q.getColumn(2).getInt64();
        r.cash = q.getColumn(3).getInt64();
        r.nonCash = q.getColumn(4).getInt64();
        r.deposit = q.getColumn(5).getInt64();
        rows.push_back(std::move(r));
    }
    return rows;
}

std::map<std::string, Amount> tillByDay(Connection& db, const TenantScope& scope,
                                        const Filter& filter)
{
    auto& q = db.prepare(
        "SELECT t.local_date, SUM(t.amount) FROM transactions t"
        " WHERE t.organization_id = ?1 AND t.local_date >= ?2 AND t.local_date <= ?3"
        " AND t.status = 'posted' AND (?6 IS NULL OR t.branch_id = ?6)"
        " AND (?7 IS NULL OR t.payment_type = ?7)" +
        employeeConditions("t.employee_id") + " GROUP BY t.local_date");
    // Same filters as tillByCashier, so the daily sums add up to the same takings.
    bindDays(q, scope, filter, filter.paymentType);
    std::map<std::string, Amount> days;
    // GROUP BY gives each local_date once, so no entry is overwritten. Days with no posted
    // transaction are absent from the map rather than 0.
    while (q.executeStep())
        days[q.getColumn(0).getString()] = q.getColumn(1).getInt64();
    return days;
}

} // namespace lumora::service::reports::store
