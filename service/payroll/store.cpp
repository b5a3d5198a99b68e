/*
 * Persists payroll periods, frozen lines, the organization's bonus rule, per-employee and
 * per-month bonuses, and custom day wages in SQLite. Each function prepares one statement, binds
 * the scope's organization id, and either reads rows into structs or runs one write; nothing is
 * held between calls. Period status changes go through moveStatus, a compare-and-set on the
 * current status whose result tells the caller whether it won. The upserts keyed by employee or
 * period check the organization in DO UPDATE, so a conflicting row of another organization is left
 * unchanged. Absent optional text and empty user ids are stored as NULL.
 */
#include "service/payroll/store.h"

#include "service/store/values.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::payroll::store {

namespace {

// Its column order must match the getColumn indices 0–5 in readPeriod; each caller appends its own
// WHERE.
const char* const kSelectPeriod =
    "SELECT id, year, month, status, paid_at, created_at FROM payroll_periods";

Period readPeriod(SQLite::Statement& q)
{
    Period p;
    p.id = q.getColumn(0).getString();
    // The month is rebuilt from the separate year and month columns.
    p.month = {q.getColumn(1).getInt(), q.getColumn(2).getInt()};
    p.status = q.getColumn(3).getString();
    // paid_at is NULL until the period is paid, and paidAt then stays empty.
    if (!q.getColumn(4).isNull())
        p.paidAt = q.getColumn(4).getInt64();
    p.createdAt = q.getColumn(5).getInt64();
    return p;
}

// Maps NULL to nullopt, so a missing note stays distinct from an empty one.
std::optional<std::string> optionalText(const SQLite::Column& column)
{
    if (column.isNull())
        return std::nullopt;
    return column.getString();
}

// Binds NULL when the filter is absent, so the "? IS NULL" tests match every row.
void bindOptional(SQLite::Statement& q, int index, const std::optional<std::string>& text)
{
    if (text)
        q.bind(index, *text);
    else
        q.bind(index);
}

// Seeded and background changes have no acting user: "" is stored as NULL.
void bindUserId(SQLite::Statement& q, int index, const std::string& userId)
{
    if (userId.empty())
        q.bind(index);
    else
        q.bind(index, userId);
}

// Serialises the statuses as a JSON array of strings, the format statusesFrom reads back:
// {"present","late"} becomes ["present","late"].
nlohmann::json statusArray(const std::vector<std::string>& statuses)
{
    return nlohmann::json(statuses);
}

// Never throws: malformed or non-array text gives an empty list, and non-string elements are
// dropped.
std::vector<std::string> statusesFrom(const std::string& text)
{
    std::vector<std::string> out;
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_array()) {
        for (const auto& s : parsed) {
            if (s.is_string())
                out.push_back(s.get<std::string>());
        }
    }
    return out;
}

} // namespace

// Scoped to the organization, so the id of another organization's period reads as absent.
std::optional<Period> find(Connection& db, const TenantScope& scope, const std::string& id)
{
    auto& q = db.prepare(std::string(kSelectPeriod) + " WHERE organization_id = ? AND id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, id);
    if (!q.executeStep())
        return std::nullopt;
    return readPeriod(q);
}

// The ON CONFLICT target in ensure shows (organization_id, year, month) is unique, so there is at
// most one row.
std::optional<Period> ofMonth(Connection& db, const TenantScope& scope, const Month& month)
{
    auto& q = db.prepare(std::string(kSelectPeriod) +
                         " WHERE organization_id = ? AND year = ? AND month = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, month.year);
    q.bind(3, month.month);
    if (!q.executeStep())
        return std::nullopt;
    return readPeriod(q);
}

// Returns the existing period, otherwise inserts a draft. DO NOTHING covers a concurrent insert
// made between the lookup and this insert. The re-read then returns whichever row won, and the new
// id is simply unused. That is why the dereference on the last line finds a row either way.
Period ensure(Connection& db, const TenantScope& scope, const Month& month, std::int64_t now)
{
    if (auto existing = ofMonth(db, scope, month))
        return *existing;
    auto& q = db.prepare("INSERT INTO payroll_periods (id, organization_id, year, month, status,"
                         " created_at, updated_at) VALUES (?, ?, ?, ?, 'draft', ?, ?)"
                         " ON CONFLICT (organization_id, year, month) DO NOTHING");
    q.bind(1, newId());
    q.bind(2, scope.organizationId());
    q.bind(3, month.year);
    q.bind(4, month.month);
    q.bind(5, now);
    q.bind(6, now);
    q.exec();
    return *ofMonth(db, scope, month);
}

// Newest first: by year, then by month, both descending.
std::vector<Period> list(Connection& db, const TenantScope& scope)
{
    auto& q = db.prepare(std::string(kSelectPeriod) +
                         " WHERE organization_id = ? ORDER BY year DESC, month DESC");
    q.bind(1, scope.organizationId());
    std::vector<Period> out;
    while (q.executeStep())
        out.push_back(readPeriod(q));
    return out;
}

// Compare-and-set: the update applies only while the status still equals from. exec returns the
// number of changed rows, so true means this call made the move. False means the period is
// missing, belongs to another organization, or was already moved. paid_at and paid_by are set only
// when the target is 'paid', and cancelled_at and cancelled_by only when it is 'cancelled'; other
// targets keep them. Example: to="paid" at T sets paid_at=T and paid_by to the user, or NULL when
// the user id is empty.
bool moveStatus(Connection& db, const TenantScope& scope, const std::string& periodId,
                std::string_view from, std::string_view to, const std::string& byUserId,
                std::int64_t at)
{
    auto& q = db.prepare(
        "UPDATE payroll_periods SET status = ?,"
        " paid_at = CASE WHEN ? = 'paid' THEN ? ELSE paid_at END,"
        " paid_by = CASE WHEN ? = 'paid' THEN ? ELSE paid_by END,"
        " cancelled_at = CASE WHEN ? = 'cancelled' THEN ? ELSE cancelled_at END,"
        " cancelled_by = CASE WHEN ? = 'cancelled' THEN ? ELSE cancelled_by END,"
        " updated_at = ? WHERE organization_id = ? AND id = ? AND status = ?");
    // The target is bound five times, once to set the status and once for each CASE test, and
    // indices 1–13 must follow the placeholder order exactly.
    const std::string target(to);
    q.bind(1, target);
    q.bind(2, target);
    q.bind(3, at);
    q.bind(4, target);
    bindUserId(q, 5, byUserId);
    q.bind(6, target);
    q.bind(7, at);
    q.bind(8, target);
    bindUserId(q, 9, byUserId);
    q.bind(10, at);
    q.bind(11, scope.organizationId());
    q.bind(12, periodId);
    q.bind(13, std::string(from));
    return q.exec() == 1;
}

// The line JSON is stored as text, and net is stored beside it as its own column. Plain INSERT
// with no conflict clause.
void saveLine(Connection& db, const TenantScope& scope, const std::string& periodId,
              const std::string& lineId, const std::string& employeeId,
              const std::string& displayName, const nlohmann::json& line, Amount net,
              std::int64_t now)
{
    auto& q = db.prepare("INSERT INTO payroll_lines (id, organization_id, period_id,"
                         " employee_id, display_name, line, net, created_at)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, lineId);
    q.bind(2, scope.organizationId());
    q.bind(3, periodId);
    q.bind(4, employeeId);
    q.bind(5, displayName);
    q.bind(6, line.dump());
    q.bind(7, net);
    q.bind(8, now);
    q.exec();
}

// Rewrites only the JSON, leaving net, display_name and created_at as saved. It matches by period
// and employee rather than line id, and the number of changed rows is not checked.
void replaceLine(Connection& db, const TenantScope& scope, const std::string& periodId,
                 const std::string& employeeId, const nlohmann::json& line)
{
    auto& q = db.prepare("UPDATE payroll_lines SET line = ?"
                         " WHERE organization_id = ? AND period_id = ? AND employee_id = ?");
    q.bind(1, line.dump());
    q.bind(2, scope.organizationId());
    q.bind(3, periodId);
    q.bind(4, employeeId);
    q.exec();
}

// Same order as activeStaff: case-insensitive name, then employee id. This parse has exceptions
// on, so a corrupt stored line throws nlohmann's parse_error.
std::vector<StoredLine> storedLines(Connection& db, const TenantScope& scope,
                                    const std::string& periodId,
                                    const std::optional<std::string>& employeeId)
{
    auto& q = db.prepare("SELECT employee_id, line FROM payroll_lines"
                         " WHERE organization_id = ? AND period_id = ?"
                         " AND (? IS NULL OR employee_id = ?)"
                         " ORDER BY display_name COLLATE NOCASE, employee_id");
    q.bind(1, scope.organizationId());
    q.bind(2, periodId);
    bindOptional(q, 3, employeeId);
    bindOptional(q, 4, employeeId);
    std::vector<StoredLine> out;
    while (q.executeStep())
        out.push_back({q.getColumn(0).getString(),
                       nlohmann::json::parse(q.getColumn(1).getString())});
    return out;
}

// With no row for the organization, a default-constructed BonusRule is returned.
BonusRule bonusRule(Connection& db, const TenantScope& scope)
{
    auto& q = db.prepare("SELECT enabled, amount, min_present_days, absent_limit,"
                         " present_statuses, absent_statuses FROM payroll_bonus_rules"
                         " WHERE organization_id = ?");
    q.bind(1, scope.organizationId());
    BonusRule rule;
    if (!q.executeStep())
        return rule;
    rule.enabled = q.getColumn(0).getInt() != 0;
    rule.amount = q.getColumn(1).getInt64();
    rule.minPresentDays = q.getColumn(2).getInt();
    rule.absentLimit = q.getColumn(3).getInt();
    rule.presentStatuses = statusesFrom(q.getColumn(4).getString());
    rule.absentStatuses = statusesFrom(q.getColumn(5).getString());
    return rule;
}

// One row per organization: the upsert replaces every field, with enabled stored as 0 or 1 and the
// status lists stored as JSON text.
void saveBonusRule(Connection& db, const TenantScope& scope, const BonusRule& rule,
                   std::int64_t now)
{
    auto& q = db.prepare(
        "INSERT INTO payroll_bonus_rules (organization_id, enabled, amount, min_present_days,"
        " absent_limit, present_statuses, absent_statuses, updated_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (organization_id) DO UPDATE SET"
        " enabled = excluded.enabled, amount = excluded.amount,"
        " min_present_days = excluded.min_present_days, absent_limit = excluded.absent_limit,"
        " present_statuses = excluded.present_statuses,"
        " absent_statuses = excluded.absent_statuses, updated_at = excluded.updated_at");
    q.bind(1, scope.organizationId());
    q.bind(2, rule.enabled ? 1 : 0);
    q.bind(3, rule.amount);
    q.bind(4, rule.minPresentDays);
    q.bind(5, rule.absentLimit);
    q.bind(6, statusArray(rule.presentStatuses).dump());
    q.bind(7, statusArray(rule.absentStatuses).dump());
    q.bind(8, now);
    q.exec();
}

// Each employee's standing bonus amount, for this organization only.
std::map<std::string, Amount> employeeBonuses(Connection& db, const TenantScope& scope)
{
    auto& q = db.prepare("SELECT employee_id, amount FROM payroll_employee_bonuses"
                         " WHERE organization_id = ?");
    q.bind(1, scope.organizationId());
    std::map<std::string, Amount> out;
    while (q.executeStep())
        out[q.getColumn(0).getString()] = q.getColumn(1).getInt64();
    return out;
}

// nullopt deletes the employee's amount. Otherwise the upsert is keyed on employee_id alone. A
// conflicting row of another organization fails the DO UPDATE WHERE, so nothing changes and no
// error is raised.
void setEmployeeBonus(Connection& db, const TenantScope& scope, const std::string& employeeId,
                      std::optional<Amount> amount, std::int64_t now)
{
    if (!amount) {
        auto& q = db.prepare("DELETE FROM payroll_employee_bonuses"
                             " WHERE organization_id = ? AND employee_id = ?");
        q.bind(1, scope.organizationId());
        q.bind(2, employeeId);
        q.exec();
        return;
    }
    auto& q = db.prepare("INSERT INTO payroll_employee_bonuses (employee_id, organization_id,"
                         " amount, updated_at) VALUES (?, ?, ?, ?)"
                         " ON CONFLICT (employee_id) DO UPDATE SET amount = excluded.amount,"
                         " updated_at = excluded.updated_at"
                         " WHERE payroll_employee_bonuses.organization_id = excluded.organization_id");
    q.bind(1, employeeId);
    q.bind(2, scope.organizationId());
    q.bind(3, *amount);
    q.bind(4, now);
    q.exec();
}

// The date range is inclusive and compared as text; a NULL note is left empty.
std::map<std::string, std::vector<CustomDay>>
dayWages(Connection& db, const TenantScope& scope, const std::string& from, const std::string& to,
         const std::optional<std::string>& employeeId)
{
    auto& q = db.prepare("SELECT employee_id, local_date, amount, note FROM payroll_day_wages"
                         " WHERE organization_id = ? AND local_date BETWEEN ? AND ?"
                         " AND (? IS NULL OR employee_id = ?)");
    q.bind(1, scope.organizationId());
    q.bind(2, from);
    q.bind(3, to);
    bindOptional(q, 4, employeeId);
    bindOptional(q, 5, employeeId);
    std::map<std::string, std::vector<CustomDay>> out;
    while (q.executeStep()) {
        out[q.getColumn(0).getString()].push_back(
            {q.getColumn(1).getString(), q.getColumn(2).getInt64(), optionalText(q.getColumn(3))});
    }
    return out;
}

// One wage per employee and date, so repeating a date replaces its amount, note and updater. An
// empty byUserId stores updated_by as NULL.
void setDayWage(Connection& db, const TenantScope& scope, const std::string& employeeId,
                const CustomDay& day, const std::string& byUserId, std::int64_t now)
{
    auto& q = db.prepare("INSERT INTO payroll_day_wages (organization_id, employee_id,"
                         " local_date, amount, note, updated_by, updated_at)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?)"
                         " ON CONFLICT (employee_id, local_date) DO UPDATE SET"
                         " amount = excluded.amount, note = excluded.note,"
                         " updated_by = excluded.updated_by, updated_at = excluded.updated_at"
                         " WHERE payroll_day_wages.organization_id = excluded.organization_id");
    q.bind(1, scope.organizationId());
    q.bind(2, employeeId);
    q.bind(3, day.localDate);
    q.bind(4, day.amount);
    bindOptional(q, 5, day.note);
    bindUserId(q, 6, byUserId);
    q.bind(7, now);
    q.exec();
}

// True only when a row was actually deleted; false when there was none to clear.
bool clearDayWage(Connection& db, const TenantScope& scope, const std::string& employeeId,
                  const std::string& localDate)
{
    auto& q = db.prepare("DELETE FROM payroll_day_wages"
                         " WHERE organization_id = ? AND employee_id = ? AND local_date = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, employeeId);
    q.bind(3, localDate);
    return q.exec() == 1;
}

// Rows whose kind equals kTransactionBonus go to transaction; any other kind goes to attendance.
// Each bucket is keyed by employee id.
MonthBonuses monthBonuses(Connection& db, const TenantScope& scope, const std::string& periodId,
                          const std::optional<std::string>& employeeId)
{
    auto& q = db.prepare("SELECT employee_id, kind, amount, note FROM payroll_month_bonuses"
                         " WHERE organization_id = ? AND period_id = ?"
                         " AND (? IS NULL OR employee_id = ?)");
    q.bind(1, scope.organizationId());
    q.bind(2, periodId);
    bindOptional(q, 3, employeeId);
    bindOptional(q, 4, employeeId);
    MonthBonuses out;
    while (q.executeStep()) {
        MonthAmount amount{q.getColumn(2).getInt64(), optionalText(q.getColumn(3))};
        auto& into = q.getColumn(1).getString() == kTransactionBonus ? out.transaction
                                                                       : out.attendance;
        into[q.getColumn(0).getString()] = amount;
    }
    return out;
}

// One amount per period, employee and kind; a repeat replaces amount, note and updater.
void setMonthBonus(Connection& db, const TenantScope& scope, const std::string& periodId,
                   const std::string& employeeId, std::string_view kind,
                   const MonthAmount& amount, const std::string& byUserId, std::int64_t now)
{
    auto& q = db.prepare("INSERT INTO payroll_month_bonuses (organization_id, period_id,"
                         " employee_id, kind, amount, note, updated_by, updated_at)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"
                         " ON CONFLICT (period_id, employee_id, kind) DO UPDATE SET"
                         " amount = excluded.amount, note = excluded.note,"
                         " updated_by = excluded.updated_by, updated_at = excluded.updated_at"
                         " WHERE payroll_month_bonuses.organization_id = excluded.organization_id");
    q.bind(1, scope.organizationId());
    q.bind(2, periodId);
    q.bind(3, employeeId);
    q.bind(4, std::string(kind));
    q.bind(5, amount.amount);
    bindOptional(q, 6, amount.note);
    bindUserId(q, 7, byUserId);
    q.bind(8, now);
    q.exec();
}

// True only when a row was removed.
bool clearMonthBonus(Connection& db, const TenantScope& scope, const std::string& periodId,
                     const std::string& employeeId, std::string_view kind)
{
    auto& q = db.prepare("DELETE FROM payroll_month_bonuses WHERE organization_id = ?"
                         " AND period_id = ? AND employee_id = ? AND kind = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, periodId);
    q.bind(3, employeeId);
    q.bind(4, std::string(kind));
    return q.exec() == 1;
}

} // namespace lumora::service::payroll::store
