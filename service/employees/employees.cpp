/*
 * Reads and writes employee rows through SQLiteCpp, each statement filtered by the organization id
 * of the TenantScope. One SELECT joins membership, role, branch, user and avatar so that find and
 * list build the same Employee, which readEmployee maps by column position. Writes take a Profile;
 * saveProfile and setStatus also update the membership of the employee's login in the same
 * organization, keeping employee and membership aligned.
 */
#include "service/employees/employees.h"

#include "service/store/values.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::employees {

namespace {

// The role is the membership's when the login has one, else the employee's own role_id; the
// address is the login's, else the employee's own. Roles and branches are joined only within the
// same organization, so an id from elsewhere reads as none. readEmployee depends on this column
// order, for example role id and name at 4 and 5, branch at 6 and 7.
const char* const kSelectEmployee =
    "SELECT e.id, e.display_name, e.status, e.employee_code, r.id, r.name, b.id, b.name,"
    " e.attendance_required, e.counts_as_staff, e.user_id, COALESCE(u.email, e.email),"
    " e.phone, e.hired_on, e.notes, e.meal_allowance_amount, a.version"
    " FROM employees e"
    " LEFT JOIN memberships m ON m.user_id = e.user_id AND m.organization_id = e.organization_id"
    " LEFT JOIN roles r ON r.id = COALESCE(m.role_id, e.role_id)"
    " AND r.organization_id = e.organization_id"
    " LEFT JOIN branches b ON b.id = e.branch_id AND b.organization_id = e.organization_id"
    " LEFT JOIN users u ON u.id = e.user_id"
    " LEFT JOIN user_avatars a ON a.user_id = e.user_id";

// A NULL column becomes nullopt rather than an empty string.
std::optional<std::string> text(SQLite::Statement& q, int column)
{
    if (q.getColumn(column).isNull())
        return std::nullopt;
    return q.getColumn(column).getString();
}

// Reads an id column and the name in the next one; named(q, 4) reads columns 4 and 5. A NULL id
// (no joined row) gives nullopt.
std::optional<Named> named(SQLite::Statement& q, int idColumn)
{
    if (q.getColumn(idColumn).isNull())
        return std::nullopt;
    return Named{q.getColumn(idColumn).getString(), q.getColumn(idColumn + 1).getString()};
}

Employee readEmployee(SQLite::Statement& q)
{
    Employee e;
    e.id = q.getColumn(0).getString();
    e.displayName = q.getColumn(1).getString();
    e.status = q.getColumn(2).getString();
    e.employeeCode = text(q, 3);
    e.role = named(q, 4);
    e.branch = named(q, 6);
    e.attendanceRequired = q.getColumn(8).getInt() != 0;
    e.countsAsStaff = q.getColumn(9).getInt() != 0;
    e.userId = text(q, 10);
    // Having a login means only that user_id is set.
    e.hasLogin = e.userId.has_value();
    e.email = text(q, 11);
    e.phone = text(q, 12);
    e.hiredOn = text(q, 13);
    e.notes = text(q, 14);
    // NULL leaves the amount unset rather than zero.
    if (!q.getColumn(15).isNull())
        e.mealAllowanceAmount = q.getColumn(15).getInt64();
    e.avatarVersion = text(q, 16);
    return e;
}

// SQLiteCpp's bind with only an index binds NULL, so an unset value is stored as NULL.
template <class T>
void bindOptional(SQLite::Statement& q, int index, const std::optional<T>& value)
{
    if (value)
        q.bind(index, *value);
    else
        q.bind(index);
}

} // namespace

std::optional<Employee> find(Connection& db, const TenantScope& scope,
                             const std::string& employeeId)
{
    auto& q =
        db.prepare(std::string(kSelectEmployee) + " WHERE e.organization_id = ? AND e.id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, employeeId);
    // No row gives nullopt; the routes turn that into a 404 through orNotFound.
    if (!q.executeStep())
        return std::nullopt;
    return readEmployee(q);
}

std::vector<Employee> list(Connection& db, const TenantScope& scope)
{
    // Names compare case-insensitively, and the id breaks ties so equal names keep a stable order.
    auto& q =
        db.prepare(std::string(kSelectEmployee) + " WHERE e.organization_id = ?"
                                                  " ORDER BY e.display_name COLLATE NOCASE, e.id");
    q.bind(1, scope.organizationId());
    std::vector<Employee> out;
    while (q.executeStep())
        out.push_back(readEmployee(q));
    return out;
}

std::vector<RoleSummary> roles(Connection& db, const TenantScope& scope)
{
    // Ordered by position, then creation time, then id, so the order is stable.
    auto& q = db.prepare("SELECT id, name, slug, assignable FROM roles"
                         " WHERE organization_id = ? ORDER BY position, created_at, id");
    q.bind(1, scope.organizationId());
    std::vector<RoleSummary> out;
    while (q.executeStep())
        out.push_back({q.getColumn(0).getString(), q.getColumn(1).getString(),
                       q.getColumn(2).getString(), q.getColumn(3).getInt() != 0});
    return out;
}

std::optional<RoleSummary> role(Connection& db, const TenantScope& scope,
                                const std::string& roleId)
{
    auto& q = db.prepare("SELECT id, name, slug, assignable FROM roles"
                         " WHERE organization_id = ? AND id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, roleId);
    if (!q.executeStep())
        return std::nullopt;
    return RoleSummary{q.getColumn(0).getString(), q.getColumn(1).getString(),
                       q.getColumn(2).getString(), q.getColumn(3).getInt() != 0};
}

// The role id comes from the effective role, so for an employee with a login it is the
// membership's role; applyChange compares the merged profile against this.
Profile profileOf(const Employee& e)
{
    Profile p;
    p.displayName = e.displayName;
    p.email = e.email;
    p.phone = e.phone;
    p.employeeCode = e.employeeCode;
    if (e.role)
        p.roleId = e.role->id;
    if (e.branch)
        p.branchId = e.branch->id;
    p.hiredOn = e.hiredOn;
    p.notes = e.notes;
    p.attendanceRequired = e.attendanceRequired;
    p.countsAsStaff = e.countsAsStaff;
    p.mealAllowanceAmount = e.mealAllowanceAmount;
    return p;
}

std::string insert(Connection& db, const TenantScope& scope, const Profile& p,
                   std::int64_t now)
{
    const std::string id = newId();
    auto& q = db.prepare(
        "INSERT INTO employees (id, organization_id, display_name, email, phone, employee_code,"
        " role_id, branch_id, hired_on, notes, attendance_required, counts_as_staff,"
        " meal_allowance_amount, status, created_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'active', ?)");
    q.bind(1, id);
    q.bind(2, scope.organizationId());
    q.bind(3, p.displayName);
    bindOptional(q, 4, p.email);
    bindOptional(q, 5, p.phone);
    bindOptional(q, 6, p.employeeCode);
    bindOptional(q, 7, p.roleId);
    bindOptional(q, 8, p.branchId);
    bindOptional(q, 9, p.hiredOn);
    bindOptional(q, 10, p.notes);
    // Flags are stored as 1 or 0.
    q.bind(11, p.attendanceRequired ? 1 : 0);
    q.bind(12, p.countsAsStaff ? 1 : 0);
    bindOptional(q, 13, p.mealAllowanceAmount);
    q.bind(14, now);
    q.exec();
    return id;
}

void saveProfile(Connection& db, const TenantScope& scope,
                 const std::string& employeeId, const Profile& p)
{
    auto& q = db.prepare(
        "UPDATE employees SET display_name = ?, email = ?, phone = ?, employee_code = ?,"
        " role_id = ?, branch_id = ?, hired_on = ?, notes = ?, attendance_required = ?,"
        " counts_as_staff = ?, meal_allowance_amount = ?"
        " WHERE organization_id = ? AND id = ?");
    q.bind(1, p.displayName);
    bindOptional(q, 2, p.email);
    bindOptional(q, 3, p.phone);
    bindOptional(q, 4, p.employeeCode);
    bindOptional(q, 5, p.roleId);
    bindOptional(q, 6, p.branchId);
    bindOptional(q, 7, p.hiredOn);
    bindOptional(q, 8, p.notes);
    q.bind(9, p.attendanceRequired ? 1 : 0);
    q.bind(10, p.countsAsStaff ? 1 : 0);
    bindOptional(q, 11, p.mealAllowanceAmount);
    q.bind(12, scope.organizationId());
    q.bind(13, employeeId);
    q.exec();
    // With no role the membership is left untouched. Otherwise its role follows the employee's;
    // for an employee without a login the subquery yields NULL, and user_id = NULL matches no
    // membership, so nothing changes.
    if (!p.roleId)
        return;
    auto& m = db.prepare("UPDATE memberships SET role_id = ? WHERE organization_id = ?"
                         " AND user_id = (SELECT user_id FROM employees"
                         " WHERE organization_id = ? AND id = ?)");
    m.bind(1, *p.roleId);
    m.bind(2, scope.organizationId());
    m.bind(3, scope.organizationId());
    m.bind(4, employeeId);
    m.exec();
}

void setStatus(Connection& db, const TenantScope& scope, const std::string& employeeId,
               const std::string& status)
{
    auto& q = db.prepare("UPDATE employees SET status = ? WHERE organization_id = ? AND id = ?");
    q.bind(1, status);
    q.bind(2, scope.organizationId());
    q.bind(3, employeeId);
    q.exec();
    // The membership of the login, if any, takes the same status; without a login no membership
    // matches.
    auto& m = db.prepare("UPDATE memberships SET status = ? WHERE organization_id = ?"
                         " AND user_id = (SELECT user_id FROM employees"
                         " WHERE organization_id = ? AND id = ?)");
    m.bind(1, status);
    m.bind(2, scope.organizationId());
    m.bind(3, scope.organizationId());
    m.bind(4, employeeId);
    m.exec();
}

std::optional<Avatar> avatar(Connection& db, const TenantScope& scope,
                             const std::string& employeeId)
{
    // Inner joins: an unknown employee, one without a login, or a login without a photo all give
    // no row.
    auto& q = db.prepare("SELECT a.content_type, a.bytes FROM employees e"
                         " JOIN user_avatars a ON a.user_id = e.user_id"
                         " WHERE e.organization_id = ? AND e.id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, employeeId);
    if (!q.executeStep())
        return std::nullopt;
    // The blob is copied with its byte count, so image data holding zero bytes survives whole.
    const auto& bytes = q.getColumn(1);
    return Avatar{q.getColumn(0).getString(),
                  std::string(static_cast<const char*>(bytes.getBlob()),
                              static_cast<std::size_t>(bytes.getBytes()))};
}

} // namespace lumora::service::employees
