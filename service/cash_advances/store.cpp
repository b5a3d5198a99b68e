/*
 * Reads and writes cash advances and their ledger entries through prepared SQLiteCpp statements,
 * each limited to the scope's organization. All advance reads share one SELECT and readAdvance, so
 * they return the same columns. list and summarize share their visibility and date filters through
 * Conditions, which keeps every sent value a bound parameter. Each status or balance update is
 * conditional on the state it expects and reports whether exactly one row changed, so the caller
 * can tell when another request got there first. No function here opens a transaction; keeping an
 * advance and its ledger in step is up to the caller.
 */
#include "service/cash_advances/store.h"

#include "service/store/values.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::cash_advances::store {

namespace {

// The column order here must match the indexes in readAdvance. The inner join to employees leaves
// out any advance with no matching employee row, while the left join lets the branch name be NULL.
const char* const kSelectAdvance =
    "SELECT a.id, a.employee_id, e.display_name, b.name, a.local_date, a.status,"
    " a.requested_amount, a.remaining_amount, a.reason, a.rejection_reason,"
    " a.cancellation_reason, a.created_at"
    " FROM cash_advances a"
    " JOIN employees e ON e.id = a.employee_id"
    " LEFT JOIN branches b ON b.id = e.branch_id";

// Only SQL NULL becomes nullopt; an empty text stays an empty string.
std::optional<std::string> optionalText(const SQLite::Column& column)
{
    if (column.isNull())
        return std::nullopt;
    return column.getString();
}

Advance readAdvance(SQLite::Statement& q)
{
    Advance a;
    a.id = q.getColumn(0).getString();
    a.employeeId = q.getColumn(1).getString();
    a.employeeDisplayName = q.getColumn(2).getString();
    a.branchName = optionalText(q.getColumn(3));
    a.localDate = q.getColumn(4).getString();
    a.status = q.getColumn(5).getString();
    a.requestedAmount = q.getColumn(6).getInt64();
    a.remainingAmount = q.getColumn(7).getInt64();
    a.reason = q.getColumn(8).getString();
    a.rejectionReason = optionalText(q.getColumn(9));
    a.cancellationReason = optionalText(q.getColumn(10));
    a.createdAt = q.getColumn(11).getInt64();
    return a;
}

// Conditions added after "WHERE a.organization_id = ?" (which every statement
// writes out itself), with their bound values, so that no sent text ever
// becomes SQL.
struct Conditions
{
    // SQL fragment, each part starting with " AND ".
    std::string sql;
    // Bound values, in the order their placeholders appear in sql.
    std::vector<std::string> values;

    // With no value only the text is added, so a condition that takes no placeholder is also
    // possible.
    void add(const std::string& condition, std::optional<std::string> value = std::nullopt)
    {
        sql += " AND " + condition;
        if (value)
            values.push_back(std::move(*value));
    }

    // Binds the organization first, then the conditions' values.
    void bind(SQLite::Statement& q, const TenantScope& scope) const
    {
        // The organization placeholder must come first in the statement, so the values take
        // indexes 2 onward.
        q.bind(1, scope.organizationId());
        for (std::size_t i = 0; i < values.size(); ++i)
            q.bind(static_cast<int>(i + 2), values[i]);
    }
    // Example: with two values the next free placeholder is 4; list binds its LIMIT there.
    int nextIndex() const { return static_cast<int>(values.size() + 2); }
};

// Both conditions are ANDed, so a caller limited to their own advances who filters on another
// employee gets nothing. from and to are inclusive and compare the YYYY-MM-DD text, which sorts in
// date order.
Conditions visibleConditions(const Visibility& visibility, const Filter& filter)
{
    Conditions c;
    if (!visibility.wholeOrganization)
        c.add("a.employee_id = ?", visibility.ownEmployeeId);
    if (filter.employeeId)
        c.add("a.employee_id = ?", filter.employeeId);
    if (filter.from)
        c.add("a.local_date >= ?", filter.from);
    if (filter.to)
        c.add("a.local_date <= ?", filter.to);
    return c;
}

// Ids of people are optional (seeded rows have no acting user): "" is stored as NULL.
void bindUserId(SQLite::Statement& q, int index, const std::string& userId)
{
    if (userId.empty())
        q.bind(index);
    else
        q.bind(index, userId);
}

void bindOptional(SQLite::Statement& q, int index, const std::optional<std::string>& text)
{
    if (text)
        q.bind(index, *text);
    else
        q.bind(index);
}

} // namespace

// Scoping by organization makes an id from another organization look like not found. Since id is
// the primary key, at most one row returns.
std::optional<Advance> find(Connection& db, const TenantScope& scope, const std::string& id)
{
    auto& q = db.prepare(std::string(kSelectAdvance) + " WHERE a.organization_id = ? AND a.id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, id);
    if (!q.executeStep())
        return std::nullopt;
    return readAdvance(q);
}

// The status filter narrows only the list and not summarize. Newest first, with created_at and id
// breaking ties so the order is stable; LIMIT takes the last placeholder.
std::vector<Advance> list(Connection& db, const TenantScope& scope, const Visibility& visibility,
                          const Filter& filter)
{
    Conditions c = visibleConditions(visibility, filter);
    if (filter.status)
        c.add("a.status = ?", filter.status);
    auto& q = db.prepare(std::string(kSelectAdvance) + " WHERE a.organization_id = ?" + c.sql +
                         " ORDER BY a.local_date DESC, a.created_at DESC, a.id DESC"
                         " LIMIT ?");
    c.bind(q, scope);
    q.bind(c.nextIndex(), filter.limit);
    std::vector<Advance> out;
    while (q.executeStep())
        out.push_back(readAdvance(q));
    return out;
}

// Every status starts at zero, so statuses with no rows still appear. filter.status is ignored
// here. Example: two disbursed advances owing 100 and 50, plus one paid advance, give disbursed 2,
// paid 1 and an outstanding total of 150.
Summary summarize(Connection& db, const TenantScope& scope, const Visibility& visibility,
                  const Filter& filter)
{
    Summary s;
    for (const auto status : statuses())
        s.counts[std::string(status)] = 0;

    const Conditions c = visibleConditions(visibility, filter);
    auto& q = db.prepare("SELECT a.status, COUNT(*),"
                         " SUM(CASE WHEN a.status IN ('disbursed', 'partially_paid')"
                         " THEN a.remaining_amount ELSE 0 END)"
                         " FROM cash_advances a WHERE a.organization_id = ?" +
                         c.sql + " GROUP BY a.status");
    c.bind(q, scope);
    while (q.executeStep()) {
        s.counts[q.getColumn(0).getString()] = q.getColumn(1).getInt64();
        s.outstandingTotal += q.getColumn(2).getInt64();
    }
    return s;
}

std::vector<LedgerEntry> ledger(Connection& db, const TenantScope& scope,
                                const std::string& advanceId)
{
    auto& q = db.prepare("SELECT id, type, amount, note, created_at FROM cash_advance_ledger"
                         " WHERE organization_id = ? AND cash_advance_id = ?"
                         " ORDER BY created_at, rowid");
    q.bind(1, scope.organizationId());
    q.bind(2, advanceId);
    std::vector<LedgerEntry> out;
    while (q.executeStep()) {
        out.push_back({q.getColumn(0).getString(), q.getColumn(1).getString(),
                       q.getColumn(2).getInt64(), optionalText(q.getColumn(3)),
                       q.getColumn(4).getInt64()});
    }
    return out;
}

// Oldest first, the order spreadPayment expects, with created_at and id as tie-breakers.
std::vector<Advance> owingOf(Connection& db, const TenantScope& scope,
                             const std::string& employeeId)
{
    auto& q = db.prepare(std::string(kSelectAdvance) +
                         " WHERE a.organization_id = ? AND a.employee_id = ?"
                         " AND a.status IN ('disbursed', 'partially_paid')"
                         " ORDER BY a.local_date, a.created_at, a.id");
    q.bind(1, scope.organizationId());
    q.bind(2, employeeId);
    std::vector<Advance> out;
    while (q.executeStep())
        out.push_back(readAdvance(q));
    return out;
}

// A new advance always starts as requested with nothing remaining; markDisbursed sets the balance
// later. Both timestamps take the creation time.
std::string insert(Connection& db, const TenantScope& scope, const NewAdvance& advance)
{
    const std::string id = newId();
    auto& q = db.prepare("INSERT INTO cash_advances (id, organization_id, employee_id,"
                         " local_date, status, requested_amount, remaining_amount, reason,"
                         " created_by, created_at, updated_at)"
                         " VALUES (?, ?, ?, ?, 'requested', ?, 0, ?, ?, ?, ?)");
    q.bind(1, id);
    q.bind(2, scope.organizationId());
    q.bind(3, advance.employeeId);
    q.bind(4, advance.localDate);
    q.bind(5, advance.amount);
    q.bind(6, advance.reason);
    bindUserId(q, 7, advance.createdBy);
    q.bind(8, advance.createdAt);
    q.bind(9, advance.createdAt);
    q.exec();
    return id;
}

// A compare-and-set on move.from: false when the status has already changed or the advance belongs
// to another organization. decided_by and decided_at are written on every move, and COALESCE keeps
// an earlier reason when none is given.
bool moveStatus(Connection& db, const TenantScope& scope, const std::string& advanceId,
                const Move& move)
{
    auto& q = db.prepare("UPDATE cash_advances SET status = ?, decided_by = ?, decided_at = ?,"
                         " rejection_reason = COALESCE(?, rejection_reason),"
                         " cancellation_reason = COALESCE(?, cancellation_reason),"
                         " updated_at = ? WHERE id = ? AND status = ? AND organization_id = ?");
    q.bind(1, move.to);
    bindUserId(q, 2, move.byUserId);
    q.bind(3, move.at);
    bindOptional(q, 4, move.rejectionReason);
    bindOptional(q, 5, move.cancellationReason);
    q.bind(6, move.at);
    q.bind(7, advanceId);
    q.bind(8, move.from);
    q.bind(9, scope.organizationId());
    return q.exec() == 1;
}

// Only an approved advance moves on. Its balance becomes the requested amount in the same
// statement, while the disbursement ledger entry is added separately.
bool markDisbursed(Connection& db, const TenantScope& scope, const std::string& advanceId,
                   const std::string& byUserId, std::int64_t at)
{
    auto& q = db.prepare("UPDATE cash_advances SET status = 'disbursed',"
                         " remaining_amount = requested_amount, disbursed_by = ?,"
                         " disbursed_at = ?, updated_at = ? WHERE id = ? AND status = 'approved'"
                         " AND organization_id = ?");
    bindUserId(q, 1, byUserId);
    q.bind(2, at);
    q.bind(3, at);
    q.bind(4, advanceId);
    q.bind(5, scope.organizationId());
    return q.exec() == 1;
}

// Guarded by expectedRemaining. Example: two payments of 200 both read 500 remaining. The first
// sets 300, and the second finds no row with 500 remaining, so it returns false.
bool setBalance(Connection& db, const TenantScope& scope, const std::string& advanceId,
                Amount expectedRemaining, const Balance& balance, std::int64_t at)
{
    auto& q = db.prepare("UPDATE cash_advances SET remaining_amount = ?, status = ?,"
                         " updated_at = ? WHERE id = ? AND remaining_amount = ?"
                         " AND status IN ('disbursed', 'partially_paid') AND organization_id = ?");
    q.bind(1, balance.remaining);
    // The status is a string_view and is bound as a std::string copy.
    q.bind(2, std::string(balance.status));
    q.bind(3, at);
    q.bind(4, advanceId);
    q.bind(5, expectedRemaining);
    q.bind(6, scope.organizationId());
    return q.exec() == 1;
}

// An amount below 1 or a second advance_disbursement entry for the same advance breaks a schema
// constraint, and exec throws.
std::string addLedgerEntry(Connection& db, const TenantScope& scope,
                           const NewLedgerEntry& entry)
{
    const std::string id = newId();
    auto& q = db.prepare("INSERT INTO cash_advance_ledger (id, organization_id,"
                         " cash_advance_id, type, amount, note, created_by, created_at)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, id);
    q.bind(2, scope.organizationId());
    q.bind(3, entry.advanceId);
    q.bind(4, entry.type);
    q.bind(5, entry.amount);
    bindOptional(q, 6, entry.note);
    bindUserId(q, 7, entry.createdBy);
    q.bind(8, entry.createdAt);
    q.exec();
    return id;
}

} // namespace lumora::service::cash_advances::store
