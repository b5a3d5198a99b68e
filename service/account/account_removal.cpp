#include "service/account/account_removal.h"

#include "service/auth/sessions.h"
#include "service/auth/users.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::account_removal {

std::vector<std::string> soleOwnerOf(Connection& db, const std::string& userId)
{
    auto& q = db.prepare(
        "SELECT o.name FROM memberships m JOIN roles r ON r.id = m.role_id"
        " JOIN organizations o ON o.id = m.organization_id"
        " WHERE m.user_id = ? AND r.slug = 'admin' AND m.status = 'active'"
        " AND NOT EXISTS (SELECT 1 FROM memberships other JOIN roles other_role"
        " ON other_role.id = other.role_id WHERE other.organization_id = m.organization_id"
        " AND other.user_id <> m.user_id AND other_role.slug = 'admin'"
        " AND other.status = 'active') ORDER BY o.name");
    q.bind(1, userId);
    std::vector<std::string> names;
    while (q.executeStep())
        names.push_back(q.getColumn(0).getString());
    return names;
}

void removeLogin(Connection& db, const std::string& userId, std::int64_t now)
{
    std::vector<std::string> organizations;
    {
        auto& q = db.prepare("SELECT organization_id FROM memberships WHERE user_id = ?");
        q.bind(1, userId);
        while (q.executeStep())
            organizations.push_back(q.getColumn(0).getString());
    }
    // Each business keeps the employee row with its history, switched off and
    // without the login, as when an owner removes an employee's login.
    for (const std::string& organizationId : organizations) {
        auto& q = db.prepare("UPDATE employees SET user_id = NULL, status = 'disabled'"
                             " WHERE organization_id = ? AND user_id = ?");
        q.bind(1, organizationId);
        q.bind(2, userId);
        q.exec();
    }
    sessions::revokeAll(db, userId, now);
    // Memberships, sessions, the photo and the assistant tokens he made go
    // with the account row.
    users::remove(db, userId);
}

} // namespace lumora::service::account_removal
