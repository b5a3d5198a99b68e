/*
 * Lists the queries to start when a matched route opens. Each spec pairs a cache key with an API
 * path and its parameters. The branch is chosen by the route's pattern, and some branches also
 * depend on the user's permissions or employee record. Patterns with no branch get an empty list.
 */
#include "ui/shell/route_prefetch.h"

#include "core/permissions.h"

namespace lumora::shell {

namespace perm = lumora::permissions;

namespace {

// A missing parameter becomes an empty string, because an invalid QVariant converts to an empty
// string.
QString param(const RouteMatch& match, const char* name)
{
    return match.params.value(QLatin1String(name)).toString();
}

QuerySpec get(const QStringList& key, const QString& path, const QueryParams& params = {})
{
    return QuerySpec::get(key, path, params);
}

// Example: byId("jobs", "/api/jobs", "j1") gives key {jobs, j1} and request path "/api/jobs/j1".
QuerySpec byId(const char* root, const QString& apiPath, const QString& id,
               const QueryParams& params = {})
{
    return get({QLatin1String(root), id}, apiPath + u'/' + id, params);
}

} // namespace

QList<QuerySpec> builtInPrefetches(const CurrentUser& user, const RouteMatch& match)
{
    // Comparison is against the route's pattern, not the concrete path, so detail routes are
    // recognized by their "$name" segments. match.route must be non-null.
    const QString pattern = match.route->pattern;
    QList<QuerySpec> querySpecs;
    if (pattern == u"/attendance") {
        querySpecs << get({QStringLiteral("attendance-today")}, QStringLiteral("/api/attendance/today"));
        // Records are fetched only for a user linked to an employee. The employee id is part of
        // the key, so different employees' records stay apart.
        if (user.hasEmployee()) {
            const QString employeeId = user.employee().value(QStringLiteral("id")).toString();
            querySpecs << get({QStringLiteral("attendance-records"), employeeId},
                         QStringLiteral("/api/attendance/records"),
                         {{QStringLiteral("employeeId"), employeeId}, {QStringLiteral("limit"), 30}});
        }
    } else if (pattern == u"/attendance/review") {
        // The review list asks for records flagged for review, at most 200.
        querySpecs << get({QStringLiteral("attendance-review")}, QStringLiteral("/api/attendance/records"),
                     {{QStringLiteral("needsReview"), QStringLiteral("1")},
                      {QStringLiteral("limit"), 200}});
    } else if (pattern == u"/jobs/$jobId") {
        querySpecs << byId("jobs", QStringLiteral("/api/jobs"), param(match, "jobId"));
    } else if (pattern == u"/jobs/new") {
        // The two checks are independent, so a user may get both the assignee list and their own
        // employee record.
        if (perm::hasPermission(user, QStringLiteral("job.create_for_others")))
            querySpecs << get({QStringLiteral("employees"), QStringLiteral("job-assignees")},
                         QStringLiteral("/api/jobs/assignees"));
        if (perm::hasPermission(user, QStringLiteral("job.create_own")) && user.hasEmployee())
            querySpecs << byId("employees", QStringLiteral("/api/employees"),
                          user.employee().value(QStringLiteral("id")).toString());
    } else if (pattern == u"/kasbon") {
        querySpecs << get({QStringLiteral("cash-advances")}, QStringLiteral("/api/cash-advances"),
                     {{QStringLiteral("limit"), 200}});
    } else if (pattern == u"/kasbon/$advanceId") {
        querySpecs << byId("cash-advances", QStringLiteral("/api/cash-advances"),
                      param(match, "advanceId"));
    } else if (pattern == u"/kasbon/new") {
        if (perm::hasPermission(user, QStringLiteral("cash_advance.create_for_employee")))
            querySpecs << get({QStringLiteral("employees")}, QStringLiteral("/api/employees"));
    } else if (pattern == u"/transaksi/$transactionId") {
        querySpecs << byId("transactions", QStringLiteral("/api/transactions"),
                      param(match, "transactionId"));
    } else if (pattern == u"/payroll") {
        // Payroll managers load the list of periods; everyone else loads only their own pay.
        if (perm::isPayrollManager(user))
            querySpecs << get({QStringLiteral("payroll-periods")}, QStringLiteral("/api/payroll/periods"));
        else
            querySpecs << get({QStringLiteral("payroll-me")}, QStringLiteral("/api/payroll/me"));
    } else if (pattern == u"/payroll/$periodId") {
        // The period is requested with its items included.
        querySpecs << byId("payroll", QStringLiteral("/api/payroll/periods"), param(match, "periodId"),
                      {{QStringLiteral("include"), QStringLiteral("items")}});
    } else if (pattern == u"/employees") {
        querySpecs << get({QStringLiteral("employees")}, QStringLiteral("/api/employees"));
    } else if (pattern == u"/employees/$employeeId") {
        querySpecs << byId("employees", QStringLiteral("/api/employees"), param(match, "employeeId"));
    } else if (pattern == u"/branches") {
        querySpecs << get({QStringLiteral("branches")}, QStringLiteral("/api/branches"));
    } else if (pattern == u"/branches/$branchId") {
        // A branch detail also prefetches an attendance preview, keyed by the same branch id.
        const QString id = param(match, "branchId");
        querySpecs << byId("branches", QStringLiteral("/api/branches"), id);
        querySpecs << get({QStringLiteral("attendance-preview"), id},
                     QStringLiteral("/api/attendance/preview"), {{QStringLiteral("branchId"), id}});
    } else if (pattern == u"/roles") {
        querySpecs << get({QStringLiteral("roles")}, QStringLiteral("/api/roles"));
    } else if (pattern == u"/asisten-ai") {
        querySpecs << get({QStringLiteral("mcp-tokens")}, QStringLiteral("/api/mcp/tokens"));
    } else if (pattern == u"/notifications") {
        querySpecs << get({QStringLiteral("notifications")}, QStringLiteral("/api/notifications"));
    } else if (pattern == u"/profile") {
        // The organization is fetched only when the user's employee record carries a non-empty
        // branchId.
        if (user.hasEmployee()
            && !user.employee().value(QStringLiteral("branchId")).toString().isEmpty())
            querySpecs << get({QStringLiteral("organization-current")},
                         QStringLiteral("/api/organizations/current"));
    }
    return querySpecs;
}

} // namespace lumora::shell
