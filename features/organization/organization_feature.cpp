/*
 * Registers the staff, role, audit and branch screens with the shell's feature registry. It
 * provides two named address builders that other features can link through, cache lifetimes
 * matched by query root, and per-route prefetch lists. Each prefetch lambda gets the current user
 * and the route match and returns the queries to load for that route. Some lists depend on the
 * user's rights and organization time zone, others on route parameters.
 */
#include "features/organization/organization_feature.h"

#include "core/shared_queries.h"
#include "features/organization/employee_rules.h"
#include "features/organization/organization_queries.h"
#include "ui/common/dates.h"
#include "ui/shell/feature_registry.h"

namespace lumora::organization {

void registerOrganization(shell::FeatureRegistry& registry)
{
    using shell::RouteMatch;

    registry.addAddress(QStringLiteral("employee"), employeeAddress);
    registry.addAddress(QStringLiteral("branch"), branchAddress);

    registry.addCacheOptions(kBranchesRoot, [](const QueryKey& key, QueryOptions& options) {
        // Only the bare ["branches"] list key gets five minutes (300,000 ms); a two-part key such
        // as ["branches", id] keeps the default lifetime.
        if (key.size() == 1)
            options.staleMs = 300'000;
    });
    // A photo is addressed by its version: a new photo is a new key.
    registry.addCacheOptions(kAvatarRoot, [](const QueryKey&, QueryOptions& options) {
        options.staleMs = QueryOptions::Never;
        options.retries = 0;
    });

    registry.addPrefetch(kEmployeesAddress, [](const CurrentUser& user, const RouteMatch&) {
        QList<QuerySpec> prefetches{queries::employees()};
        // When todayInZone gives an empty string the records query is left out, so no entry is
        // keyed on an empty date.
        const QString today = dates::todayInZone(user.organizationTimeZone());
        if (seesTodayAttendance(user) && !today.isEmpty())
            prefetches << todayRecordsQuery(today);
        if (mayReview(user))
            prefetches << reviewCountQuery();
        return prefetches;
    });
    registry.addPrefetch(QStringLiteral("/employees/$employeeId"), [](const CurrentUser&, const RouteMatch& match) {
        // The employeeId route parameter is passed on as text; employeeQuery puts it through
        // pathSegment for the request path.
        return QList<QuerySpec>{employeeQuery(match.params.value(QStringLiteral("employeeId")).toString())};
    });
    registry.addCacheOptions(kRolesRoot, [](const QueryKey&, QueryOptions& options) {
        options.staleMs = 300'000;
    });
    // The list route and a single role's route both load the same ["roles"] answer, which carries
    // every role, so one prefetch serves both.
    for (const QString& pattern : {kRolesAddress, QStringLiteral("/roles/$roleId")})
        registry.addPrefetch(pattern, [](const CurrentUser&, const RouteMatch&) {
            return QList<QuerySpec>{rolesQuery()};
        });
    registry.addPrefetch(kAuditAddress, [](const CurrentUser&, const RouteMatch&) {
        // auditQuery spells "limit=50" into the key, so this entry is shared only with requests
        // that use exactly the same parameters.
        return QList<QuerySpec>{auditQuery({{QStringLiteral("limit"), 50}})};
    });
    registry.addPrefetch(kBranchesAddress, [](const CurrentUser&, const RouteMatch&) {
        return QList<QuerySpec>{branchesQuery()};
    });
    registry.addPrefetch(QStringLiteral("/branches/$branchId"), [](const CurrentUser&, const RouteMatch& match) {
        const QString id = match.params.value(QStringLiteral("branchId")).toString();
        // A branch page loads the branch and its clock-in preview together, both keyed by the same
        // id.
        return QList<QuerySpec>{branchQuery(id), previewQuery(id)};
    });
}

} // namespace lumora::organization
