/*
 * Reads and writes till transactions in SQLite, and every statement binds the scope's organization
 * id, so no call can reach another organization's rows. The read queries share kSelect, and read()
 * maps its fourteen columns onto a Transaction by position. The list and the summary also share
 * kWhere, whose six numbered placeholders bindFilter fills. insert takes the day's highest
 * sequence and then writes the next one, so it depends on the caller's IMMEDIATE transaction.
 * update and markVoided touch only rows still 'posted' and report whether exactly one row changed.
 */
#include "service/transactions/store.h"

#include "service/store/values.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::transactions::store {

namespace {

// read() depends on this column order. The LEFT JOIN keeps transactions with no branch, which read
// back a NULL branch name. The inner JOIN leaves out any transaction whose employee row is
// missing.
const char* const kSelect =
    "SELECT t.id, t.number, t.status, t.payment_type, t.amount, t.note, t.created_at,"
    " t.local_date, t.employee_id, e.display_name, t.branch_id, b.name, t.void_reason,"
    " t.voided_at"
    " FROM transactions t"
    " JOIN employees e ON e.id = t.employee_id"
    " LEFT JOIN branches b ON b.id = t.branch_id";

// The list and the summary share their conditions; every filter is bound,
// and one left out is bound as NULL, which lets every row through. So each
// query is one fixed statement, prepared once.
const char* const kWhere =
    " WHERE t.organization_id = ?1 AND t.local_date >= ?2 AND t.local_date <= ?3"
    " AND (?4 IS NULL OR t.branch_id = ?4) AND (?5 IS NULL OR t.payment_type = ?5)"
    " AND (?6 IS NULL OR t.status = ?6)";

// Keeps SQL NULL apart from empty text, so an absent note, branch or void reason reads as nullopt
// rather than "".
std::optional<std::string> optionalText(const SQLite::Column& column)
{
    if (column.isNull())
        return std::nullopt;
    return column.getString();
}

// nullopt is bound as SQL NULL. In kWhere that lets the matching filter pass every row, and in
// update it keeps the stored value.
void bindText(SQLite::Statement& q, int index, const std::optional<std::string>& text)
{
    if (text)
        q.bind(index, *text);
    else
        q.bind(index);
}

// Indexes follow kSelect. Columns 10 and 11 are NULL together when a transaction has no branch.
Transaction read(SQLite::Statement& q)
{
    Transaction t;
    t.id = q.getColumn(0).getString();
    t.number = q.getColumn(1).getString();
    t.status = q.getColumn(2).getString();
    t.paymentType = q.getColumn(3).getString();
    t.amount = q.getColumn(4).getInt64();
    t.note = optionalText(q.getColumn(5));
    t.createdAt = q.getColumn(6).getInt64();
    t.localDate = q.getColumn(7).getString();
    t.employeeId = q.getColumn(8).getString();
    t.employeeDisplayName = q.getColumn(9).getString();
    t.branchId = optionalText(q.getColumn(10));
    t.branchName = optionalText(q.getColumn(11));
    t.voidReason = optionalText(q.getColumn(12));
    // Posted rows have a NULL voided_at, so voidedAt stays empty for them.
    if (!q.getColumn(13).isNull())
        t.voidedAt = q.getColumn(13).getInt64();
    return t;
}

void bindFilter(SQLite::Statement& q, const TenantScope& scope, const Filter& filter)
{
    q.bind(1, scope.organizationId());
    // A missing start becomes "" and a missing end becomes "9999-12-31". Those sort below and
    // above any YYYY-MM-DD text, so an open end filters nothing out.
    q.bind(2, filter.from.value_or(""));
    q.bind(3, filter.to.value_or("9999-12-31"));
    bindText(q, 4, filter.branchId);
    bindText(q, 5, filter.paymentType);
    bindText(q, 6, filter.status);
}

} // namespace

std::optional<Transaction> find(Connection& db, const TenantScope& scope, const std::string& id)
{
    // Uses plain ? placeholders rather than kWhere's numbered ones. Only the organization and the
    // id constrain the row, so a voided transaction is still found.
    auto& q = db.prepare(std::string(kSelect) + " WHERE t.organization_id = ? AND t.id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, id);
    if (!q.executeStep())
        return std::nullopt;
    return read(q);
}

std::vector<Transaction> list(Connection& db, const TenantScope& scope, const Filter& filter)
{
    // The limit goes in ?7, after the six filter bindings. Within one day, a higher sequence means
    // a later receipt.
    auto& q = db.prepare(std::string(kSelect) + kWhere +
                         " ORDER BY t.local_date DESC, t.sequence DESC LIMIT ?7");
    bindFilter(q, scope, filter);
    q.bind(7, filter.limit);
    std::vector<Transaction> out;
    while (q.executeStep())
        out.push_back(read(q));
    return out;
}

// Each result row is one (status, payment type) pair with its count and amount sum, and
// addToSummary folds these pairs into the totals. ?7 is never used here, so the filter's limit has
// no effect.
Summary summarize(Connection& db, const TenantScope& scope, const Filter& filter)
{
    // Index-only: the summary index holds every column the figures need.
    auto& q = db.prepare(std::string("SELECT t.status, t.payment_type, COUNT(*), SUM(t.amount)"
                                     " FROM transactions t INDEXED BY transactions_summary") +
                         kWhere + " GROUP BY t.status, t.payment_type");
    bindFilter(q, scope, filter);
    Summary summary;
    while (q.executeStep())
        addToSummary(summary, q.getColumn(0).getString(), q.getColumn(1).getString(),
                     q.getColumn(2).getInt64(), q.getColumn(3).getInt64());
    return summary;
}

std::optional<std::string> branchFor(Connection& db, const TenantScope& scope,
                                     const std::string& employeeId)
{
    // Joining on a branch of the same organization means that an employee whose branch_id is NULL,
    // or points outside the organization, returns no row and falls through to the oldest-branch
    // query.
    auto& own = db.prepare("SELECT e.branch_id FROM employees e"
                           " JOIN branches b ON b.id = e.branch_id AND b.organization_id = e.organization_id"
                           " WHERE e.organization_id = ? AND e.id = ?");
    own.bind(1, scope.organizationId());
    own.bind(2, employeeId);
    if (own.executeStep())
        return own.getColumn(0).getString();
    // On equal created_at values, the id breaks the tie, so the choice is stable. Returns nullopt
    // when the organization has no active branch.
    auto& oldest = db.prepare("SELECT id FROM branches WHERE organization_id = ? AND is_active = 1"
                              " ORDER BY created_at, id LIMIT 1");
    oldest.bind(1, scope.organizationId());
    if (oldest.executeStep())
        return oldest.getColumn(0).getString();
    return std::nullopt;
}

std::string insert(Connection& db, const TenantScope& scope, const NewTransaction& transaction)
{
    // MAX over no rows is NULL, and COALESCE turns it into 0, so a day's first receipt gets
    // sequence 1.
    auto& last = db.prepare("SELECT COALESCE(MAX(sequence), 0) FROM transactions"
                            " WHERE organization_id = ? AND local_date = ?");
    last.bind(1, scope.organizationId());
    last.bind(2, transaction.localDate);
    last.executeStep();
    // For example, if the day already holds sequences 1 to 4, MAX is 4 and this row gets 5. Two
    // writers without the IMMEDIATE lock could both read 4.
    const std::int64_t sequence = last.getColumn(0).getInt64() + 1;

    const std::string id = newId();
    auto& q = db.prepare(
        "INSERT INTO transactions (id, organization_id, branch_id, employee_id, local_date,"
        " sequence, number, status, payment_type, amount, note, created_by, created_at,"
        " updated_by, updated_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, 'posted', ?, ?, ?, ?, ?, ?, ?)");
    // An empty createdBy is stored as NULL in both created_by and updated_by, not as empty text.
    const std::optional<std::string> by =
        transaction.createdBy.empty() ? std::nullopt : std::optional(transaction.createdBy);
    q.bind(1, id);
    q.bind(2, scope.organizationId());
    bindText(q, 3, transaction.branchId);
    q.bind(4, transaction.employeeId);
    q.bind(5, transaction.localDate);
    q.bind(6, static_cast<std::int64_t>(sequence));
    // The receipt number comes from the same day and sequence, so it follows the per-day counter.
    q.bind(7, receiptNumber(transaction.localDate, sequence));
    q.bind(8, transaction.paymentType);
    q.bind(9, static_cast<std::int64_t>(transaction.amount));
    bindText(q, 10, transaction.note);
    bindText(q, 11, by);
    q.bind(12, static_cast<std::int64_t>(transaction.createdAt));
    bindText(q, 13, by);
    q.bind(14, static_cast<std::int64_t>(transaction.createdAt));
    q.exec();
    return id;
}

bool update(Connection& db, const TenantScope& scope, const std::string& id, const Changes& changes)
{
    // A field left out keeps its value; an empty note clears it.
    auto& q = db.prepare(
        "UPDATE transactions SET payment_type = COALESCE(?1, payment_type),"
        " amount = COALESCE(?2, amount),"
        " note = CASE WHEN ?3 IS NULL THEN note WHEN ?3 = '' THEN NULL ELSE ?3 END,"
        " updated_by = ?4, updated_at = ?5"
        " WHERE organization_id = ?6 AND id = ?7 AND status = 'posted'");
    // Numbered placeholders let ?3 appear three times in the CASE while being bound only once.
    bindText(q, 1, changes.paymentType);
    if (changes.amount)
        q.bind(2, static_cast<std::int64_t>(*changes.amount));
    else
        q.bind(2);
    bindText(q, 3, changes.note);
    q.bind(4, changes.byUserId);
    q.bind(5, static_cast<std::int64_t>(changes.at));
    q.bind(6, scope.organizationId());
    q.bind(7, id);
    // exec() returns the number of changed rows. It is 0 when the id belongs to another
    // organization or the row is no longer 'posted'.
    return q.exec() == 1;
}

bool markVoided(Connection& db, const TenantScope& scope, const std::string& id,
                const std::string& reason, const std::string& byUserId, std::int64_t at)
{
    auto& q = db.prepare("UPDATE transactions SET status = 'voided', void_reason = ?, voided_by = ?,"
                         " voided_at = ?, updated_by = ?, updated_at = ?"
                         " WHERE organization_id = ? AND id = ? AND status = 'posted'");
    // Applies the same empty-to-NULL rule as insert, for both voided_by and updated_by.
    const std::optional<std::string> by = byUserId.empty() ? std::nullopt : std::optional(byUserId);
    q.bind(1, reason);
    bindText(q, 2, by);
    q.bind(3, static_cast<std::int64_t>(at));
    bindText(q, 4, by);
    q.bind(5, static_cast<std::int64_t>(at));
    q.bind(6, scope.organizationId());
    q.bind(7, id);
    return q.exec() == 1;
}

} // namespace lumora::service::transactions::store
