/*
 * Reads and writes roles and their permission and module lists in SQLite, always filtered by the
 * scope's organization. A role comes from one row with a computed member count. Its two lists are
 * then read separately and put into catalogue order. List writes select the role through the roles
 * table, so an id of another organization matches no row and changes nothing.
 */
#include "service/roles/store.h"

#include "service/organization/catalog.h"
#include "service/store/values.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>

namespace lumora::service::roles::store {

namespace {

// The sixth column adds memberships holding the role to employees of the same organization with no
// user and this role. Membership status is not filtered, so inactive memberships count too.
const char* const kSelectRole =
    "SELECT r.id, r.name, r.slug, r.is_system, r.assignable,"
    " (SELECT COUNT(*) FROM memberships m WHERE m.organization_id = r.organization_id"
    "   AND m.role_id = r.id)"
    " + (SELECT COUNT(*) FROM employees e WHERE e.organization_id = r.organization_id"
    "   AND e.user_id IS NULL AND e.role_id = r.id)"
    " FROM roles r";

// The lists come back in the catalogue's display order, whatever the rows' order.
std::vector<std::string> inOrder(std::vector<std::string> keys,
                                 const std::vector<std::string>& order)
{
    std::vector<std::string> out;
    for (const auto& key : order) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            out.push_back(key);
    }
    return out;
}

// Rebuilt from the catalogue on every call, so it follows catalogue changes with no cache.
std::vector<std::string> permissionOrder()
{
    std::vector<std::string> order;
    for (const auto& p : catalog::permissions())
        order.push_back(p.key);
    return order;
}

void readLists(Connection& db, const TenantScope& scope, Role& role)
{
    // The join through roles with the organization filter means a role id from another
    // organization reads empty lists.
    SQLite::Statement& p = db.prepare(
        "SELECT p.permission FROM role_permissions p JOIN roles r ON r.id = p.role_id"
        " WHERE r.organization_id = ? AND r.id = ?");
    p.bind(1, scope.organizationId());
    p.bind(2, role.id);
    std::vector<std::string> permissions;
    while (p.executeStep())
        permissions.push_back(p.getColumn(0).getString());
    role.permissions = inOrder(std::move(permissions), permissionOrder());

    SQLite::Statement& m = db.prepare(
        "SELECT m.module FROM role_modules m JOIN roles r ON r.id = m.role_id"
        " WHERE r.organization_id = ? AND r.id = ?");
    m.bind(1, scope.organizationId());
    m.bind(2, role.id);
    std::vector<std::string> modules;
    while (m.executeStep())
        modules.push_back(m.getColumn(0).getString());
    role.modules = inOrder(std::move(modules), catalog::modules());
}

Role readRole(SQLite::Statement& q)
{
    Role r;
    r.id = q.getColumn(0).getString();
    r.name = q.getColumn(1).getString();
    r.slug = q.getColumn(2).getString();
    r.isSystem = q.getColumn(3).getInt() != 0;
    r.assignable = q.getColumn(4).getInt() != 0;
    // memberCount is the summed count column from kSelectRole.
    r.memberCount = q.getColumn(5).getInt();
    return r;
}

} // namespace

std::vector<Role> list(Connection& db, const TenantScope& scope)
{
    SQLite::Statement& q = db.prepare(std::string(kSelectRole) +
                                      " WHERE r.organization_id = ?"
                                      " ORDER BY r.is_system DESC, r.position, r.created_at, r.id");
    q.bind(1, scope.organizationId());
    std::vector<Role> out;
    while (q.executeStep())
        out.push_back(readRole(q));
    // All role rows are stepped through before any list query runs, so the role select has
    // finished first.
    for (auto& role : out)
        readLists(db, scope, role);
    return out;
}

std::optional<Role> find(Connection& db, const TenantScope& scope, const std::string& id)
{
    SQLite::Statement& q =
        db.prepare(std::string(kSelectRole) + " WHERE r.organization_id = ? AND r.id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, id);
    if (!q.executeStep())
        return std::nullopt;
    Role role = readRole(q);
    // Resetting ends the pending step, so the select holds no open read while the list queries
    // run.
    q.reset();
    readLists(db, scope, role);
    return role;
}

std::string insertCustom(Connection& db, const TenantScope& scope, const std::string& name,
                         const std::vector<std::string>& modules, std::int64_t now)
{
    const std::string id = newId();
    SQLite::Statement& q = db.prepare(
        "INSERT INTO roles (id, organization_id, slug, name, is_system, assignable, position,"
        " created_at) VALUES (?, ?, ?, ?, 0, 1,"
        " (SELECT COALESCE(MAX(position), 0) + 1 FROM roles WHERE organization_id = ?), ?)");
    q.bind(1, id);
    q.bind(2, scope.organizationId());
    // The slug is derived from the id, so it is as unique as the id.
    q.bind(3, "custom-" + id);
    q.bind(4, name);
    q.bind(5, scope.organizationId());
    q.bind(6, now);
    q.exec();
    // A custom role starts with no permissions and only the given modules.
    replaceLists(db, scope, id, {}, modules);
    return id;
}

void rename(Connection& db, const TenantScope& scope, const std::string& id,
            const std::string& name)
{
    SQLite::Statement& q =
        db.prepare("UPDATE roles SET name = ? WHERE organization_id = ? AND id = ?");
    q.bind(1, name);
    q.bind(2, scope.organizationId());
    q.bind(3, id);
    q.exec();
}

void replaceLists(Connection& db, const TenantScope& scope, const std::string& id,
                  const std::vector<std::string>& permissions,
                  const std::vector<std::string>& modules)
{
    // Both deletes reach list rows only through a role of this organization.
    const char* const ownRole = " WHERE role_id IN (SELECT id FROM roles WHERE organization_id = ? AND id = ?)";
    SQLite::Statement& dp = db.prepare(std::string("DELETE FROM role_permissions") + ownRole);
    dp.bind(1, scope.organizationId());
    dp.bind(2, id);
    dp.exec();
    SQLite::Statement& dm = db.prepare(std::string("DELETE FROM role_modules") + ownRole);
    dm.bind(1, scope.organizationId());
    dm.bind(2, id);
    dm.exec();
    // One insert runs per key. Empty lists simply leave the role with no rows after the deletes.
    for (const auto& key : permissions) {
        SQLite::Statement& p = db.prepare(
            "INSERT INTO role_permissions (role_id, permission)"
            " SELECT id, ? FROM roles WHERE organization_id = ? AND id = ?");
        p.bind(1, key);
        p.bind(2, scope.organizationId());
        p.bind(3, id);
        p.exec();
    }
    for (const auto& key : modules) {
        SQLite::Statement& m = db.prepare(
            "INSERT INTO role_modules (role_id, module)"
            " SELECT id, ? FROM roles WHERE organization_id = ? AND id = ?");
        m.bind(1, key);
        m.bind(2, scope.organizationId());
        m.bind(3, id);
        m.exec();
    }
}

void remove(Connection& db, const TenantScope& scope, const std::string& id)
{
    SQLite::Statement& q = db.prepare("DELETE FROM roles WHERE organization_id = ? AND id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, id);
    q.exec();
}

int activeMembersWith(Connection& db, const TenantScope& scope, const std::string& permission,
                      const std::string& module)
{
    // Only memberships are counted, so employees without a login never count. The membership must
    // be active, and its role must hold both the permission and the module.
    SQLite::Statement& q = db.prepare(
        "SELECT COUNT(*) FROM memberships m"
        " WHERE m.organization_id = ? AND m.status = 'active'"
        " AND EXISTS (SELECT 1 FROM role_permissions p WHERE p.role_id = m.role_id"
        "   AND p.permission = ?)"
        " AND EXISTS (SELECT 1 FROM role_modules x WHERE x.role_id = m.role_id AND x.module = ?)");
    q.bind(1, scope.organizationId());
    q.bind(2, permission);
    q.bind(3, module);
    // COUNT always yields one row, so the step returns a row even when the count is zero.
    q.executeStep();
    return q.getColumn(0).getInt();
}

} // namespace lumora::service::roles::store
