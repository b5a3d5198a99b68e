/*
 * Stores operators' notes on organizations in platform_org_notes. Every read and write is keyed by
 * organization id as well as note id, so a note id from another organization matches nothing;
 * pinNote and deleteNote report through the affected row count whether anything matched.
 */
#include "service/platform/org_notes.h"

#include "service/store/values.h"

namespace lumora::service::platform {

nlohmann::json notesJson(Connection& db, const PlatformScope&, const std::string& organizationId)
{
    auto notes = nlohmann::json::array();
    // pinned DESC puts pinned (1) before unpinned (0); within each group the newest come first,
    // with id deciding equal times.
    auto& q = db.prepare("SELECT id, body, pinned, created_at, author_name FROM platform_org_notes"
                         " WHERE organization_id = ? ORDER BY pinned DESC, created_at DESC, id DESC");
    q.bind(1, organizationId);
    while (q.executeStep())
        notes.push_back({{"id", q.getColumn(0).getString()},
                         {"body", q.getColumn(1).getString()},
                         {"pinned", q.getColumn(2).getInt() != 0},
                         {"createdAt", isoUtc(q.getColumn(3).getInt64())},
                         {"author", {{"displayName", q.getColumn(4).getString()}}}});
    return notes;
}

std::string addNote(Connection& db, const PlatformScope&, const std::string& organizationId,
                    const Actor& author, const std::string& body, bool pinned, std::int64_t now)
{
    const std::string id = newId();
    // The author's name is copied into the row when written, so notesJson shows it straight from
    // this table without a join to users.
    auto& q = db.prepare("INSERT INTO platform_org_notes (id, organization_id, author_user_id, author_name,"
                         " body, pinned, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, id);
    q.bind(2, organizationId);
    q.bind(3, author.userId);
    q.bind(4, author.name);
    q.bind(5, body);
    q.bind(6, pinned ? 1 : 0);
    q.bind(7, static_cast<std::int64_t>(now));
    q.exec();
    return id;
}

bool pinNote(Connection& db, const PlatformScope&, const std::string& organizationId,
             const std::string& noteId, bool pinned)
{
    auto& q = db.prepare("UPDATE platform_org_notes SET pinned = ? WHERE organization_id = ? AND id = ?");
    q.bind(1, pinned ? 1 : 0);
    q.bind(2, organizationId);
    q.bind(3, noteId);
    // exec returns the affected row count; 0 means this organization has no note with that id.
    return q.exec() > 0;
}

bool deleteNote(Connection& db, const PlatformScope&, const std::string& organizationId,
                const std::string& noteId)
{
    auto& q = db.prepare("DELETE FROM platform_org_notes WHERE organization_id = ? AND id = ?");
    q.bind(1, organizationId);
    q.bind(2, noteId);
    return q.exec() > 0;
}

} // namespace lumora::service::platform
