/*
 * Appends one entry to the organization's audit history. record fills every column from the acting
 * member, the entry and the current time. It looks up the actor's name at write time, so the
 * history keeps the name he had then.
 */
#include "service/audit/audit_log.h"

#include "service/http/gates.h"
#include "service/store/calendar.h"
#include "service/store/values.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::audit {

namespace {

std::optional<std::string> actorName(Connection& db, const std::string& userId)
{
    // An empty display name falls back to name; a missing user gives no name, and the column is
    // then stored as NULL.
    SQLite::Statement& q =
        db.prepare("SELECT COALESCE(NULLIF(display_name, ''), name) FROM users WHERE id = ?");
    q.bind(1, userId);
    if (!q.executeStep())
        return std::nullopt;
    return q.getColumn(0).getString();
}

void bindJson(SQLite::Statement& q, int index, const nlohmann::json& value)
{
    // JSON null is stored as SQL NULL, and any other value as its dumped text.
    if (value.is_null())
        q.bind(index);
    else
        q.bind(index, value.dump());
}

} // namespace

std::string record(Connection& db, const Member& actor, std::int64_t now, const Entry& entry)
{
    const std::string id = newId();
    const std::optional<std::string> name = actorName(db, actor.userId());
    SQLite::Statement& q = db.prepare(
        "INSERT INTO audit_logs (id, organization_id, actor_user_id, actor_display_name, action,"
        " entity_type, entity_id, reason, before_json, after_json, metadata_json, local_date,"
        " created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, id);
    q.bind(2, actor.scope().organizationId());
    q.bind(3, actor.userId());
    if (name)
        q.bind(4, *name);
    else
        q.bind(4);
    q.bind(5, entry.action);
    q.bind(6, entry.entityType);
    q.bind(7, entry.entityId);
    if (entry.reason)
        q.bind(8, *entry.reason);
    else
        q.bind(8);
    bindJson(q, 9, entry.before);
    bindJson(q, 10, entry.after);
    bindJson(q, 11, entry.metadata);
    // The entry's day is the organization's local date of now, the column that history lists
    // filter on.
    q.bind(12, localDate(actor.tenant().timezone, now));
    q.bind(13, now);
    q.exec();
    return id;
}

} // namespace lumora::service::audit
