/*
 * Reads the audit history of one organization. list and find share one SELECT and one row reader.
 * Every query is scoped by the organization, so an id from another organization is simply not
 * found. list leaves the snapshot columns unread, and find parses them.
 */
#include "service/audit/audit_store.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::audit::store {

namespace {

const char* const kSelect =
    "SELECT id, actor_user_id, actor_display_name, action, entity_type, entity_id, reason,"
    " before_json, after_json, metadata_json, local_date, created_at FROM audit_logs";

std::optional<std::string> optionalText(const SQLite::Column& column)
{
    if (column.isNull())
        return std::nullopt;
    return column.getString();
}

// A snapshot that cannot be read back is shown as absent rather than failing
// the whole history.
nlohmann::json jsonOf(const SQLite::Column& column)
{
    if (column.isNull())
        return nullptr;
    nlohmann::json value = nlohmann::json::parse(column.getString(), nullptr, false);
    return value.is_discarded() ? nlohmann::json() : value;
}

// Column numbers follow the order in kSelect. When withSnapshots is false, before, after and
// metadata stay null, so list rows carry no snapshots even when some are stored.
StoredEntry read(SQLite::Statement& q, bool withSnapshots)
{
    StoredEntry e;
    e.id = q.getColumn(0).getString();
    e.actorUserId = q.getColumn(1).getString();
    e.actorDisplayName = optionalText(q.getColumn(2));
    e.action = q.getColumn(3).getString();
    e.entityType = q.getColumn(4).getString();
    e.entityId = q.getColumn(5).getString();
    e.reason = optionalText(q.getColumn(6));
    if (withSnapshots) {
        e.before = jsonOf(q.getColumn(7));
        e.after = jsonOf(q.getColumn(8));
        e.metadata = jsonOf(q.getColumn(9));
    }
    e.localDate = q.getColumn(10).getString();
    e.createdAt = q.getColumn(11).getInt64();
    return e;
}

} // namespace

// Rows with the same created_at come back with the newest inserted first, because rowid breaks the
// tie in the same descending order.
std::vector<StoredEntry> list(Connection& db, const TenantScope& scope, const Filter& filter)
{
    // Optional filters are written as "? IS NULL OR column = ?" so that the
    // statement text stays one (cached) and nothing sent becomes SQL.
    SQLite::Statement& q = db.prepare(
        std::string(kSelect) +
        " WHERE organization_id = ? AND local_date >= ? AND local_date <= ?"
        " AND (?4 IS NULL OR action = ?4) AND (?5 IS NULL OR entity_type = ?5)"
        " AND (?6 IS NULL OR entity_id = ?6)"
        " ORDER BY created_at DESC, rowid DESC LIMIT ?7");
    q.bind(1, scope.organizationId());
    q.bind(2, filter.from);
    q.bind(3, filter.to);
    // A missing filter binds NULL, which makes its "?n IS NULL" test true and drops that
    // condition; numbered parameters let one bound value serve both places it appears.
    const auto bindOptional = [&](int index, const std::optional<std::string>& value) {
        if (value)
            q.bind(index, *value);
        else
            q.bind(index);
    };
    bindOptional(4, filter.action);
    bindOptional(5, filter.entityType);
    bindOptional(6, filter.entityId);
    // The limit is bound as a parameter; capping it is the caller's job.
    q.bind(7, filter.limit);
    std::vector<StoredEntry> out;
    while (q.executeStep())
        out.push_back(read(q, false));
    return out;
}

std::optional<StoredEntry> find(Connection& db, const TenantScope& scope, const std::string& id)
{
    // Matching on the organization as well as the id keeps another organization's entry out of
    // reach.
    SQLite::Statement& q =
        db.prepare(std::string(kSelect) + " WHERE organization_id = ? AND id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, id);
    if (!q.executeStep())
        return std::nullopt;
    return read(q, true);
}

} // namespace lumora::service::audit::store
