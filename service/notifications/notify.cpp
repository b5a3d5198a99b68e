/*
 * Writes notification rows and finds who should receive them. usersHolding and userOfEmployee turn
 * a permission or an employee record into user ids. notify inserts one row per distinct recipient
 * within a single organization. notifyAcross inserts rows into inboxes that may belong to
 * different organizations and returns the new ids. None of these functions opens a transaction;
 * their writes join the caller's.
 */
#include "service/notifications/notify.h"

#include "service/store/values.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>

namespace lumora::service::notifications {

void notify(Connection& db, const TenantScope& scope, const std::vector<std::string>& userIds,
            const Message& message, std::int64_t now)
{
    std::vector<std::string> recipients;
    for (const auto& id : userIds) {
        // Empty ids, such as the "" that userOfEmployee returns for an employee without a login,
        // are skipped, and repeats keep only their first occurrence. For example, [u1, "", u1, u2]
        // inserts two rows.
        if (!id.empty() && std::find(recipients.begin(), recipients.end(), id) == recipients.end())
            recipients.push_back(id);
    }
    for (const auto& userId : recipients) {
        SQLite::Statement& q = db.prepare(
            "INSERT INTO notifications (id, organization_id, user_id, title, body, link, created_at)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)");
        // Each row gets its own freshly minted id.
        q.bind(1, newId());
        q.bind(2, scope.organizationId());
        q.bind(3, userId);
        q.bind(4, message.title);
        q.bind(5, message.body);
        q.bind(6, message.link);
        q.bind(7, now);
        q.exec();
    }
}

std::vector<std::string> usersHolding(Connection& db, const TenantScope& scope,
                                      std::string_view permission, std::string_view exceptUserId)
{
    SQLite::Statement& q = db.prepare(
        "SELECT m.user_id FROM memberships m"
        " JOIN role_permissions p ON p.role_id = m.role_id"
        " WHERE m.organization_id = ? AND m.status = 'active' AND p.permission = ?"
        " ORDER BY m.created_at");
    q.bind(1, scope.organizationId());
    q.bind(2, std::string(permission));
    std::vector<std::string> users;
    while (q.executeStep()) {
        std::string id = q.getColumn(0).getString();
        // Drops the person who caused the event.
        if (id != exceptUserId)
            users.push_back(std::move(id));
    }
    return users;
}

std::string userOfEmployee(Connection& db, const TenantScope& scope, const std::string& employeeId)
{
    SQLite::Statement& q = db.prepare(
        "SELECT user_id FROM employees WHERE organization_id = ? AND id = ? AND user_id IS NOT NULL"
        " AND status = 'active'");
    q.bind(1, scope.organizationId());
    q.bind(2, employeeId);
    return q.executeStep() ? q.getColumn(0).getString() : std::string();
}

std::vector<std::string> notifyAcross(Connection& db, const platform::PlatformScope&,
                                      const std::vector<Inbox>& inboxes, const Message& message,
                                      std::int64_t now)
{
    // Unlike notify, this function does no de-duplication and no empty-id skipping: each inbox
    // entry produces exactly one row.
    std::vector<std::string> ids;
    ids.reserve(inboxes.size());
    for (const Inbox& inbox : inboxes) {
        SQLite::Statement& q = db.prepare(
            "INSERT INTO notifications (id, organization_id, user_id, title, body, link, created_at)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)");
        // The id is stored before binding, so the returned ids line up one-to-one with inboxes.
        ids.push_back(newId());
        q.bind(1, ids.back());
        q.bind(2, inbox.organizationId);
        q.bind(3, inbox.userId);
        q.bind(4, message.title);
        q.bind(5, message.body);
        q.bind(6, message.link);
        q.bind(7, now);
        q.exec();
    }
    return ids;
}

} // namespace lumora::service::notifications
