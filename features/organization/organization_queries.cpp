/*
 * Builds the feature's in-app addresses, service paths, query specs and invalidation lists. Paths
 * start from fixed service roots, append an id passed through pathSegment, and add an optional
 * trailing sub-path. Each QuerySpec pairs a cache key with its fetch. The keysAfter functions list
 * the cache keys a given change should refresh, most of them extended with the shared payroll
 * family. Screens and prefetches build their specs here, so the same request lands on one cache
 * entry.
 */
#include "features/organization/organization_queries.h"

#include "core/api_url.h"
#include "core/shared_queries.h"

namespace lumora::organization {

namespace {

const QString kRecordsPath = QStringLiteral("/api/attendance/records");

// Takes the path by value and appends "/sub" only for a non-empty sub: ("/api/employees/7",
// "avatar") gives "/api/employees/7/avatar", while an empty sub returns the path as is.
QString withSub(QString path, const QString& sub)
{
    if (!sub.isEmpty())
        path += u'/' + sub;
    return path;
}

} // namespace

QString employeeAddress(const QString& id)
{
    // The id is appended as given here, without pathSegment, because this is an in-app route
    // address rather than a service path.
    return kEmployeesAddress + u'/' + id;
}

QString branchAddress(const QString& id)
{
    return kBranchesAddress + u'/' + id;
}

QString employeesPath()
{
    return QStringLiteral("/api/employees");
}

QString branchesPath()
{
    return QStringLiteral("/api/branches");
}

QString organizationPath()
{
    return QStringLiteral("/api/organizations/current");
}

QString employeePath(const QString& id, const QString& sub)
{
    // pathSegment wraps only the id; the sub is appended unencoded after it, so a sub may itself
    // contain slashes.
    return withSub(employeesPath() + u'/' + pathSegment(id), sub);
}

QString branchPath(const QString& id, const QString& sub)
{
    return withSub(branchesPath() + u'/' + pathSegment(id), sub);
}

QuerySpec employeeQuery(const QString& id)
{
    return QuerySpec::get({kEmployeesRoot, id}, employeePath(id));
}

QuerySpec avatarQuery(const QString& id, const QString& version)
{
    // Built by hand rather than through QuerySpec::get because the answer is raw bytes accepting
    // any image type. The version in the key makes a new photo a new entry.
    QuerySpec query{{kAvatarRoot, id, version},
                   QueryFetch::bytes(employeePath(id, QStringLiteral("avatar")), "image/*"),
                   defaultQueryOptions({kAvatarRoot})};
    // Set on the spec itself so these two values hold whatever defaultQueryOptions returned for
    // the root.
    query.options.staleMs = QueryOptions::Never;
    query.options.retries = 0;
    return query;
}

QuerySpec todayRecordsQuery(const QString& date)
{
    // from and to are the same date, so exactly one day is requested, capped at 200 records. The
    // date is also in the key, so each day gets its own entry.
    return QuerySpec::get({QStringLiteral("attendance-records"), QStringLiteral("today"), date},
                          kRecordsPath,
                          {{QStringLiteral("from"), date},
                           {QStringLiteral("to"), date},
                           {QStringLiteral("limit"), 200}});
}

QuerySpec reviewCountQuery()
{
    // Asks for a single record, since the caller reads the total rather than the records
    // themselves.
    return QuerySpec::get(
        {QStringLiteral("attendance-review"), QStringLiteral("count")}, kRecordsPath,
        {{QStringLiteral("needsReview"), QStringLiteral("1")}, {QStringLiteral("limit"), 1}});
}

QuerySpec outstandingQuery(const QString& employeeId)
{
    // As with the review count, limit 1 keeps the answer small because only a total is read from
    // it.
    return QuerySpec::get({QStringLiteral("cash-advances"), QStringLiteral("employee"), employeeId},
                          QStringLiteral("/api/cash-advances"),
                          {{QStringLiteral("employeeId"), employeeId}, {QStringLiteral("limit"), 1}});
}

QuerySpec branchesQuery()
{
    return QuerySpec::get({kBranchesRoot}, branchesPath());
}

QuerySpec branchQuery(const QString& id)
{
    return QuerySpec::get({kBranchesRoot, id}, branchPath(id));
}

QuerySpec previewQuery(const QString& branchId)
{
    return QuerySpec::get({kPreviewRoot, branchId}, QStringLiteral("/api/attendance/preview"),
                          {{QStringLiteral("branchId"), branchId}});
}

// Enabling or disabling changes who is paid, hence the payroll keys. The login functions below add
// ["roles"] as well, whose answer carries each role's memberCount.
QList<QueryKey> keysAfterStatusChange(const QString& employeeId)
{
    return QList<QueryKey>{{kEmployeesRoot, employeeId}, {kEmployeesRoot}} + queries::payrollFamily();
}

QList<QueryKey> keysAfterLoginCreated(const QString& employeeId)
{
    return {{kEmployeesRoot, employeeId}, {kEmployeesRoot}, {QStringLiteral("roles")}};
}

QList<QueryKey> keysAfterLoginDeleted(const QString& employeeId)
{
    return QList<QueryKey>{{kEmployeesRoot, employeeId}, {kEmployeesRoot}, {QStringLiteral("roles")}}
           + queries::payrollFamily();
}

QList<QueryKey> keysAfterEmployeeCreated()
{
    return QList<QueryKey>{{kEmployeesRoot}, {QStringLiteral("roles")}} + queries::payrollFamily();
}

QList<QueryKey> keysAfterEmployeeEdited(const QString& employeeId)
{
    return QList<QueryKey>{{kEmployeesRoot, employeeId}, {kEmployeesRoot}, {QStringLiteral("roles")}}
           + queries::payrollFamily();
}

QList<QueryKey> keysAfterBranchChange(const QString& branchId)
{
    return QList<QueryKey>{{kBranchesRoot, branchId},
                           {kBranchesRoot},
                           {kEmployeesRoot},
                           {QStringLiteral("attendance-today")},
                           {kPreviewRoot}}
           + queries::payrollFamily();
}

QList<QueryKey> keysAfterBranchCreated()
{
    return {{kBranchesRoot}};
}

} // namespace lumora::organization

namespace lumora::organization {

QString roleAddress(const QString& id)
{
    return kRolesAddress + u'/' + id;
}

QString rolesPath()
{
    return QStringLiteral("/api/roles");
}

QString rolePath(const QString& id, const QString& sub)
{
    // Same shape as employeePath: the id as one encoded segment, then "/sub" only when sub is
    // non-empty. For an id needing no encoding, ("r1", "reset") gives "/api/roles/r1/reset".
    QString path = rolesPath() + u'/' + pathSegment(id);
    if (!sub.isEmpty())
        path += u'/' + sub;
    return path;
}

QuerySpec rolesQuery()
{
    return QuerySpec::get({kRolesRoot}, rolesPath());
}

QList<QueryKey> keysAfterRoleChange()
{
    return {{kRolesRoot}, {kEmployeesRoot}};
}

QuerySpec auditQuery(const QVariantMap& params)
{
    // The key spells the parameters in a fixed order, so one set of choices
    // is always one entry.
    QueryKey key{kAuditRoot, QStringLiteral("list")};
    QueryParams sent;
    // Parameters are read in this fixed order, and empty ones are left out of both the key and the
    // request. For example, {limit: 50} gives the key ["audit-logs", "list", "limit=50"] and sends
    // only limit, with the number turned into the text "50".
    for (const char* name : {"from", "to", "action", "limit"}) {
        const QString value = params.value(QLatin1String(name)).toString();
        if (value.isEmpty())
            continue;
        key << QLatin1String(name) + u'=' + value;
        sent.append({QLatin1String(name), value});
    }
    return QuerySpec::get(key, QStringLiteral("/api/audit-logs"), sent);
}

QuerySpec auditEntryQuery(const QString& id)
{
    // The id stays as given in the key but is encoded as one segment in the request path.
    return QuerySpec::get({kAuditRoot, QStringLiteral("entry"), id},
                          QStringLiteral("/api/audit-logs/") + pathSegment(id));
}

} // namespace lumora::organization
