/*
 * Writes and reads platform_audit_logs. applyLogged wraps an operator's change and its entry,
 * written by recordAction, in one transaction. listActivity pages through the entries backwards in
 * time with a (created_at, id) cursor.
 */
#include "service/platform/console_log.h"

#include "service/store/values.h"

#include <SQLiteCpp/Transaction.h>

namespace lumora::service::platform {

namespace {

// Empty texts are stored as NULL, so "" meaning none in ConsoleAction never reaches a column.
std::optional<std::string> orNone(const std::string& text)
{
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

void bindOptional(SQLite::Statement& q, int index, const std::optional<std::string>& value)
{
    if (value)
        q.bind(index, *value);
    else
        q.bind(index);
}

nlohmann::json textOrNull(const SQLite::Column& column)
{
    return column.isNull() ? nlohmann::json() : nlohmann::json(column.getString());
}

} // namespace

void recordAction(Connection& db, const PlatformScope&, const Actor& actor,
                  const ConsoleAction& entry, std::int64_t now)
{
    auto& q = db.prepare(
        "INSERT INTO platform_audit_logs (id, actor_user_id, actor_name, actor_email, action,"
        " target_type, target_id, target_label, metadata, created_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, newId());
    bindOptional(q, 2, orNone(actor.userId));
    q.bind(3, actor.name);
    bindOptional(q, 4, orNone(actor.email));
    q.bind(5, entry.action);
    q.bind(6, entry.targetType);
    bindOptional(q, 7, orNone(entry.targetId));
    bindOptional(q, 8, orNone(entry.targetLabel));
    // Only an object is kept as metadata; null or any other JSON value is stored as NULL.
    bindOptional(q, 9,
                 entry.metadata.is_object() ? std::optional<std::string>(entry.metadata.dump())
                                            : std::nullopt);
    q.bind(10, static_cast<std::int64_t>(now));
    q.exec();
}

void applyLogged(Connection& db, const PlatformScope& scope, const Actor& actor, std::int64_t now,
                 const std::function<ConsoleAction(Connection&)>& change)
{
    // IMMEDIATE takes the write lock when the transaction begins, so checks made inside change
    // cannot be undone by another writer before commit. If change or recordAction throws, tx is
    // destroyed uncommitted and SQLiteCpp rolls it back.
    SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
    const ConsoleAction entry = change(db);
    recordAction(db, scope, actor, entry, now);
    tx.commit();
}

// Pages by key: the cursor is the (created_at, id) of the last entry shown, and the next page
// holds rows strictly after it in the descending order. Entries sharing a created_at are therefore
// neither skipped nor repeated.
ActivityPage listActivity(Connection& db, const PlatformScope&, const ActivityFilter& filter)
{
    // One statement for every combination of filters: an absent filter binds
    // NULL and its condition holds. The search matches without LIKE, so "%"
    // and "_" in the text are taken literally.
    auto& q = db.prepare(
        "SELECT id, action, actor_name, actor_email, target_type, target_id, target_label,"
        " metadata, created_at FROM platform_audit_logs"
        " WHERE (?1 IS NULL OR substr(action, 1, length(?1)) = ?1)"
        " AND (?2 IS NULL OR instr(lower(actor_name), lower(?2)) > 0"
        "      OR instr(lower(COALESCE(actor_email, '')), lower(?2)) > 0"
        "      OR instr(lower(COALESCE(target_label, '')), lower(?2)) > 0"
        "      OR instr(lower(action), lower(?2)) > 0)"
        " AND (?3 IS NULL OR target_type = ?3)"
        " AND (?4 IS NULL OR target_id = ?4)"
        " AND (?5 IS NULL OR created_at < ?5 OR (created_at = ?5 AND id < ?6))"
        " ORDER BY created_at DESC, id DESC LIMIT ?7");
    bindOptional(q, 1, filter.actionPrefix);
    bindOptional(q, 2, filter.query);
    bindOptional(q, 3, filter.targetType);
    bindOptional(q, 4, filter.targetId);
    if (filter.before) {
        q.bind(5, static_cast<std::int64_t>(filter.before->at));
        q.bind(6, filter.before->id);
    } else {
        q.bind(5);
        q.bind(6);
    }
    // One row beyond the limit is fetched only to learn whether another page exists.
    q.bind(7, filter.limit + 1);

    ActivityPage page;
    Cursor last;
    int rows = 0;
    while (q.executeStep()) {
        // Example with limit 2: rows r1, r2 and r3 come back. r3 makes rows 3, so next becomes
        // r2's cursor and r3 is left to start the next page.
        if (++rows > filter.limit) {
            page.next = last;
            break;
        }
        const std::string metadata = q.getColumn(7).isNull() ? "" : q.getColumn(7).getString();
        // Parsing without exceptions turns malformed metadata into a discarded value, which is not
        // an object and so is sent as null.
        nlohmann::json parsed = metadata.empty()
                                    ? nlohmann::json()
                                    : nlohmann::json::parse(metadata, nullptr, false);
        const std::int64_t at = q.getColumn(8).getInt64();
        page.entries.push_back({
            {"id", q.getColumn(0).getString()},
            {"action", q.getColumn(1).getString()},
            {"actor", {{"displayName", q.getColumn(2).getString()}, {"email", textOrNull(q.getColumn(3))}}},
            {"targetType", q.getColumn(4).getString()},
            {"targetId", textOrNull(q.getColumn(5))},
            {"targetLabel", textOrNull(q.getColumn(6))},
            {"metadata", parsed.is_object() ? parsed : nlohmann::json()},
            {"createdAt", isoUtc(at)},
        });
        last = {at, q.getColumn(0).getString()};
    }
    return page;
}

} // namespace lumora::service::platform
