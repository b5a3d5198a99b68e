/*
 * Reads and updates one user's notification rows. Every query is filtered by the scope's
 * organization id and by the user id, so none reaches another tenant or another person. list and
 * unreadCount serve the inbox view. countOwn lets a caller confirm that every requested id belongs
 * to the user before markRead touches those rows, and markAllRead covers the whole inbox. Callers
 * supply the clock value written to read_at.
 */
#include "service/notifications/inbox.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::notifications::inbox {

std::vector<Notification> list(Connection& db, const TenantScope& scope,
                               const std::string& userId, int limit)
{
    SQLite::Statement& q = db.prepare(
        "SELECT id, title, body, link, created_at, read_at FROM notifications"
        " WHERE organization_id = ? AND user_id = ? ORDER BY created_at DESC, rowid DESC LIMIT ?");
    q.bind(1, scope.organizationId());
    q.bind(2, userId);
    q.bind(3, limit);
    std::vector<Notification> out;
    while (q.executeStep()) {
        Notification n;
        n.id = q.getColumn(0).getString();
        n.title = q.getColumn(1).getString();
        n.body = q.getColumn(2).getString();
        n.link = q.getColumn(3).getString();
        n.createdAt = q.getColumn(4).getInt64();
        // read_at is NULL while unread, so readAt stays empty for those rows.
        if (!q.getColumn(5).isNull())
            n.readAt = q.getColumn(5).getInt64();
        out.push_back(std::move(n));
    }
    return out;
}

int unreadCount(Connection& db, const TenantScope& scope, const std::string& userId)
{
    SQLite::Statement& q = db.prepare(
        "SELECT COUNT(*) FROM notifications"
        " WHERE organization_id = ? AND user_id = ? AND read_at IS NULL");
    q.bind(1, scope.organizationId());
    q.bind(2, userId);
    // COUNT(*) always yields exactly one row, so the single step needs no check; an inbox with
    // nothing unread returns 0.
    q.executeStep();
    return q.getColumn(0).getInt();
}

int countOwn(Connection& db, const TenantScope& scope, const std::string& userId,
             const std::vector<std::string>& ids)
{
    int found = 0;
    for (const auto& id : ids) {
        // Each id is looked up on its own, so a repeated id counts twice; callers that compare the
        // result with the list size must pass distinct ids.
        SQLite::Statement& q = db.prepare(
            "SELECT 1 FROM notifications WHERE organization_id = ? AND user_id = ? AND id = ?");
        q.bind(1, scope.organizationId());
        q.bind(2, userId);
        q.bind(3, id);
        if (q.executeStep())
            ++found;
    }
    return found;
}

void markRead(Connection& db, const TenantScope& scope, const std::string& userId,
              const std::vector<std::string>& ids, std::int64_t now)
{
    for (const auto& id : ids) {
        SQLite::Statement& q = db.prepare(
            "UPDATE notifications SET read_at = ?"
            " WHERE organization_id = ? AND user_id = ? AND id = ? AND read_at IS NULL");
        q.bind(1, now);
        q.bind(2, scope.organizationId());
        q.bind(3, userId);
        q.bind(4, id);
        q.exec();
    }
}

void markAllRead(Connection& db, const TenantScope& scope, const std::string& userId,
                 std::int64_t now)
{
    SQLite::Statement& q = db.prepare(
        "UPDATE notifications SET read_at = ?"
        " WHERE organization_id = ? AND user_id = ? AND read_at IS NULL");
    q.bind(1, now);
    q.bind(2, scope.organizationId());
    q.bind(3, userId);
    q.exec();
}

} // namespace lumora::service::notifications::inbox
