/*
 * Loads a user's context in one organization from SQLite. A single membership row, joined with its
 * organization and role, picks the organization. Further queries then read the role's permission
 * and module names and the user's employee row in that organization. Both lists are sorted as they
 * are read, which is what lets holds use a binary search.
 */
#include "service/organization/tenant.h"

#include <algorithm>

#include <SQLiteCpp/Statement.h>

namespace lumora::service {

bool Tenant::holds(std::string_view permission) const
{
    // Binary search is only correct on a sorted list. loadTenant sorts permissions through column,
    // so a Tenant filled any other way must sort them too.
    return std::binary_search(permissions.begin(), permissions.end(), permission);
}

namespace {

// Runs a query with one bound parameter, collects its first column as text and returns the values
// sorted ascending; no rows give an empty list.
std::vector<std::string> column(Connection& db, const char* sql, const std::string& id)
{
    auto& q = db.prepare(sql);
    q.bind(1, id);
    std::vector<std::string> out;
    while (q.executeStep())
        out.push_back(q.getColumn(0).getString());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

std::optional<Tenant> loadTenant(Connection& db, const std::string& userId,
                                 const std::string& preferredOrganizationId)
{
    // The role must belong to the membership's own organization, so a membership whose role
    // belongs to another organization yields no row. The preferred organization sorts first (the
    // comparison is 1 there), then the earliest created membership, with the membership id
    // breaking ties.
    auto& q = db.prepare(
                        "SELECT m.id, m.status, o.id, o.name, o.timezone, r.id, r.name, r.slug, o.is_active"
                        " FROM memberships m"
                        " JOIN organizations o ON o.id = m.organization_id"
                        " JOIN roles r ON r.id = m.role_id AND r.organization_id = o.id"
                        " WHERE m.user_id = ?"
                        " ORDER BY (o.id = ?) DESC, m.created_at, m.id LIMIT 1");
    q.bind(1, userId);
    q.bind(2, preferredOrganizationId);
    if (!q.executeStep())
        return std::nullopt;

    Tenant t;
    t.userId = userId;
    t.membershipId = q.getColumn(0).getString();
    t.membershipStatus = q.getColumn(1).getString();
    t.organizationId = q.getColumn(2).getString();
    t.organizationName = q.getColumn(3).getString();
    t.timezone = q.getColumn(4).getString();
    // An is_active of 0 means suspended; any other value counts as active.
    t.organizationSuspended = q.getColumn(8).getInt() == 0;
    t.roleId = q.getColumn(5).getString();
    t.roleName = q.getColumn(6).getString();
    t.roleSlug = q.getColumn(7).getString();
    t.permissions =
        column(db, "SELECT permission FROM role_permissions WHERE role_id = ?", t.roleId);
    t.modules = column(db, "SELECT module FROM role_modules WHERE role_id = ?", t.roleId);

    auto& e = db.prepare("SELECT id, COALESCE(branch_id, ''), attendance_required"
                            " FROM employees WHERE organization_id = ? AND user_id = ?");
    e.bind(1, t.organizationId);
    e.bind(2, userId);
    if (e.executeStep())
        t.employee = EmployeeRef{e.getColumn(0).getString(), e.getColumn(1).getString(),
                                 e.getColumn(2).getInt()};
    return t;
}

} // namespace lumora::service
