/*
 * Links an employee row to a login account and unlinks it. Each update matches on both
 * organization id and employee id, so a row of another organization is left untouched. An id that
 * matches no row changes nothing, and the changed-row count is not checked.
 */
#include "service/employees/logins.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::employees {

void attachLogin(Connection& db, const TenantScope& scope,
                 const std::string& employeeId, const std::string& userId,
                 const std::string& email)
{
    auto& q = db.prepare("UPDATE employees SET user_id = ?, email = ?"
                         " WHERE organization_id = ? AND id = ?");
    q.bind(1, userId);
    q.bind(2, email);
    q.bind(3, scope.organizationId());
    q.bind(4, employeeId);
    q.exec();
}

void detachLogin(Connection& db, const TenantScope& scope,
                 const std::string& employeeId)
{
    // Unlinking clears user_id and sets status to 'disabled' in one statement. The stored email is
    // left as it was.
    auto& q = db.prepare("UPDATE employees SET user_id = NULL, status = 'disabled'"
                         " WHERE organization_id = ? AND id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, employeeId);
    q.exec();
}

} // namespace lumora::service::employees
