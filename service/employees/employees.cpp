#include "service/employees/employees.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::employees {

namespace {

const char* const kSelectEmployee =
    "SELECT e.id, e.display_name, e.status, e.employee_code, r.id, r.name, b.id, b.name,"
    " e.attendance_required, e.counts_as_staff, e.user_id IS NOT NULL"
    " FROM employees e"
    " LEFT JOIN memberships m ON m.user_id = e.user_id AND m.organization_id = e.organization_id"
    " LEFT JOIN roles r ON r.id = m.role_id"
    " LEFT JOIN branches b ON b.id = e.branch_id";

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
    if (!q.getColumn(3).isNull())
        e.employeeCode = q.getColumn(3).getString();
    e.role = named(q, 4);
    e.branch = named(q, 6);
    e.attendanceRequired = q.getColumn(8).getInt() != 0;
    e.countsAsStaff = q.getColumn(9).getInt() != 0;
    e.hasLogin = q.getColumn(10).getInt() != 0;
    return e;
}

} // namespace

std::optional<Employee> find(Connection& db, const TenantScope& scope,
                             const std::string& employeeId)
{
    auto& q =
        db.prepare(std::string(kSelectEmployee) + " WHERE e.organization_id = ? AND e.id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, employeeId);
    if (!q.executeStep())
        return std::nullopt;
    return readEmployee(q);
}

std::vector<Employee> list(Connection& db, const TenantScope& scope)
{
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
    auto& q = db.prepare("SELECT id, name, slug, assignable FROM roles"
                         " WHERE organization_id = ? ORDER BY position, created_at, id");
    q.bind(1, scope.organizationId());
    std::vector<RoleSummary> out;
    while (q.executeStep())
        out.push_back({q.getColumn(0).getString(), q.getColumn(1).getString(),
                       q.getColumn(2).getString(), q.getColumn(3).getInt() != 0});
    return out;
}

} // namespace lumora::service::employees
