/*
 * Writes and reads organization records: the organization row, its built-in roles with their
 * permissions and modules, memberships, employee records and branches. createWithOwner is the only
 * function that opens its own transaction. It calls create, roleId, addMember, addEmployee and
 * users::setActiveOrganization, in that order. The other functions write within whatever
 * transaction the caller holds. Every insert mints its id with newId and returns it, so callers
 * can link rows together; createWithOwner does this when it looks up the owner role by slug.
 */
#include "service/organization/organizations.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "service/auth/users.h"
#include "service/organization/catalog.h"
#include "service/store/values.h"

namespace lumora::service::organizations {

bool isSupportedTimezone(const std::string& zone)
{
    // The match is exact and case-sensitive against three zone names.
    return zone == "Asia/Jakarta" || zone == "Asia/Makassar" || zone == "Asia/Jayapura";
}

std::string create(Connection& db, const std::string& name, const std::string& timezone,
                   std::int64_t now)
{
    const std::string id = newId();
    auto& q = db.prepare("INSERT INTO organizations (id, name, timezone, created_at)"
                            " VALUES (?, ?, ?, ?)");
    q.bind(1, id);
    q.bind(2, name);
    q.bind(3, timezone);
    q.bind(4, now);
    q.exec();

    // Roles are numbered from 0 in template order: admin 0, supervisor 1, cashier 2, mechanic 3.
    int position = 0;
    for (const auto& t : catalog::roleTemplates()) {
        const std::string role = newId();
        // Every role inserted here is marked is_system = 1; assignable is copied from the
        // template.
        auto& r = db.prepare("INSERT INTO roles (id, organization_id, slug, name, is_system,"
                                " assignable, position, created_at) VALUES (?, ?, ?, ?, 1, ?, ?, ?)");
        r.bind(1, role);
        r.bind(2, id);
        r.bind(3, t.slug);
        r.bind(4, t.name);
        r.bind(5, t.assignable ? 1 : 0);
        r.bind(6, position++);
        r.bind(7, now);
        r.exec();
        // One prepared statement serves every key of this role; reset after each exec clears the
        // statement so it can run again with new bindings.
        auto& p = db.prepare("INSERT INTO role_permissions (role_id, permission) VALUES (?, ?)");
        for (const auto& key : t.permissions) {
            p.bind(1, role);
            p.bind(2, key);
            p.exec();
            p.reset();
        }
        auto& m = db.prepare("INSERT INTO role_modules (role_id, module) VALUES (?, ?)");
        for (const auto& key : t.modules) {
            m.bind(1, role);
            m.bind(2, key);
            m.exec();
            m.reset();
        }
    }
    return id;
}

std::string roleId(Connection& db, const std::string& organizationId,
                   const std::string& slug)
{
    auto& q = db.prepare("SELECT id FROM roles WHERE organization_id = ? AND slug = ?");
    q.bind(1, organizationId);
    q.bind(2, slug);
    // Returns an empty string when the organization has no role with that slug.
    return q.executeStep() ? q.getColumn(0).getString() : std::string();
}

std::string addMember(Connection& db, const std::string& organizationId,
                      const std::string& userId, const std::string& roleId,
                      const std::string& status, std::int64_t now)
{
    const std::string id = newId();
    auto& q = db.prepare("INSERT INTO memberships (id, organization_id, user_id, role_id,"
                            " status, created_at) VALUES (?, ?, ?, ?, ?, ?)");
    q.bind(1, id);
    q.bind(2, organizationId);
    q.bind(3, userId);
    q.bind(4, roleId);
    q.bind(5, status);
    q.bind(6, now);
    q.exec();
    return id;
}

void removeMember(Connection& db, const TenantScope& scope, const std::string& userId)
{
    // Deletes only the membership row; the employee record is left untouched.
    auto& q = db.prepare("DELETE FROM memberships WHERE organization_id = ? AND user_id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, userId);
    q.exec();
}

int otherMembershipCount(Connection& db, const TenantScope& scope, const std::string& userId)
{
    auto& q = db.prepare(
        "SELECT COUNT(*) FROM memberships WHERE organization_id <> ? AND user_id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, userId);
    q.executeStep();
    return q.getColumn(0).getInt();
}

void rename(Connection& db, const TenantScope& scope, const std::string& name)
{
    // The update is keyed by the scope's organization id, so only the caller's organization is
    // renamed.
    auto& q = db.prepare("UPDATE organizations SET name = ? WHERE id = ?");
    q.bind(1, name);
    q.bind(2, scope.organizationId());
    q.exec();
}

std::string addEmployee(Connection& db, const std::string& organizationId,
                        const NewEmployee& e, std::int64_t now)
{
    const std::string id = newId();
    auto& q = db.prepare("INSERT INTO employees (id, organization_id, user_id, branch_id,"
                            " display_name, status, attendance_required, created_at)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, id);
    q.bind(2, organizationId);
    // An empty userId or branchId is bound as SQL NULL through the value-less bind overload; the
    // same applies to branchId below.
    if (e.userId.empty())
        q.bind(3);
    else
        q.bind(3, e.userId);
    if (e.branchId.empty())
        q.bind(4);
    else
        q.bind(4, e.branchId);
    q.bind(5, e.displayName);
    q.bind(6, e.status);
    q.bind(7, e.attendanceRequired);
    q.bind(8, now);
    q.exec();
    return id;
}

std::string addBranch(Connection& db, const std::string& organizationId,
                      const std::string& name, const std::string& timezone, std::int64_t now)
{
    const std::string id = newId();
    auto& q = db.prepare("INSERT INTO branches (id, organization_id, name, timezone, created_at)"
                            " VALUES (?, ?, ?, ?, ?)");
    q.bind(1, id);
    q.bind(2, organizationId);
    q.bind(3, name);
    q.bind(4, timezone);
    q.bind(5, now);
    q.exec();
    return id;
}

std::string createWithOwner(Connection& db, const std::string& name,
                            const std::string& timezone, const std::string& userId,
                            const std::string& ownerDisplayName, std::int64_t now)
{
    SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
    // create must come first, because the owner role that roleId looks up exists only after the
    // templates have been inserted.
    const std::string organizationId = create(db, name, timezone, now);
    addMember(db, organizationId, userId,
              roleId(db, organizationId, std::string(catalog::kOwnerSlug)), "active", now);
    // Owners run the business; they are not expected to clock in.
    addEmployee(db, organizationId, {userId, "", ownerDisplayName, 0, "active"}, now);
    // Runs inside the same transaction, so a rollback also undoes the active-organization switch.
    users::setActiveOrganization(db, userId, organizationId);
    tx.commit();
    return organizationId;
}

std::vector<Branch> branches(Connection& db, const TenantScope& scope)
{
    auto& q = db.prepare("SELECT id, name, timezone, is_active FROM branches"
                            " WHERE organization_id = ? ORDER BY created_at, rowid");
    q.bind(1, scope.organizationId());
    std::vector<Branch> out;
    while (q.executeStep())
        out.push_back({q.getColumn(0).getString(), q.getColumn(1).getString(),
                       q.getColumn(2).getString(), q.getColumn(3).getInt() != 0});
    return out;
}

} // namespace lumora::service::organizations
