#pragma once

#include "core/query_key.h"

#include <QVariantMap>

// The cache keys of the staff and branch screens, what each fetches, the
// screens' addresses, and what each kind of change refreshes. Screens,
// prefetches and tests all read through these, so they always name one entry.
namespace lumora::organization {

inline const QString kEmployeesRoot = QStringLiteral("employees");
inline const QString kBranchesRoot = QStringLiteral("branches");
inline const QString kPreviewRoot = QStringLiteral("attendance-preview");
inline const QString kAvatarRoot = QStringLiteral("employee-avatar");

inline const QString kEmployeesAddress = QStringLiteral("/employees");
inline const QString kBranchesAddress = QStringLiteral("/branches");
QString employeeAddress(const QString& id);
QString branchAddress(const QString& id);

// "/api/employees/{id}" + sub, "/api/branches/{id}" + sub: the id is one
// encoded path segment, so an id taken from an address stays one.
QString employeePath(const QString& id, const QString& sub = {});
QString branchPath(const QString& id, const QString& sub = {});
QString employeesPath();
QString branchesPath();
QString organizationPath();

// ["employees", id]: the detail with history, today, roles and branches.
QuerySpec employeeQuery(const QString& id);
// ["employee-avatar", id, version]: the photo; never stale, no retry.
QuerySpec avatarQuery(const QString& id, const QString& version);
// ["attendance-records", "today", date]: the organization's records of a day.
QuerySpec todayRecordsQuery(const QString& date);
// ["attendance-review", "count"]: only counts.total is read.
QuerySpec reviewCountQuery();
// ["cash-advances", "employee", id]: only outstandingTotal is read.
QuerySpec outstandingQuery(const QString& employeeId);
// ["branches"]: the list with branchLimit.
QuerySpec branchesQuery();
// ["branches", id]: one branch with its rule.
QuerySpec branchQuery(const QString& id);
// ["attendance-preview", id]: what a clock-in at the branch would get now.
QuerySpec previewQuery(const QString& branchId);

// Disabling or enabling: the employee, every employee list, pay.
QList<QueryKey> keysAfterStatusChange(const QString& employeeId);
// A login was created.
QList<QueryKey> keysAfterLoginCreated(const QString& employeeId);
// A login was deleted (the employee is disabled with it, so pay too).
QList<QueryKey> keysAfterLoginDeleted(const QString& employeeId);
// A new employee.
QList<QueryKey> keysAfterEmployeeCreated();
// An edited employee.
QList<QueryKey> keysAfterEmployeeEdited(const QString& employeeId);
// A branch saved, archived or restored: everything a branch's rule decides.
QList<QueryKey> keysAfterBranchChange(const QString& branchId);
// A new branch.
QList<QueryKey> keysAfterBranchCreated();

inline const QString kRolesRoot = QStringLiteral("roles");
inline const QString kAuditRoot = QStringLiteral("audit-logs");
inline const QString kRolesAddress = QStringLiteral("/roles");
inline const QString kAuditAddress = QStringLiteral("/audit");
QString roleAddress(const QString& id);
QString rolesPath();
QString rolePath(const QString& id, const QString& sub = {});
// ["roles"]: every role with the catalogue.
QuerySpec rolesQuery();
// A role created, saved, reset or deleted: the roles and the staff lists
// that name them.
QList<QueryKey> keysAfterRoleChange();
// ["audit-logs", params]: the history for these parameters (only the
// non-empty ones are sent).
QuerySpec auditQuery(const QVariantMap& params);
// ["audit-logs", id]: one entry with its snapshots.
QuerySpec auditEntryQuery(const QString& id);

} // namespace lumora::organization
