/*
 * Registers the organization pages' cache options under their root, and what to prefetch for each
 * route. The list route prefetches the organization list. The detail route prefetches that
 * organization and its insights, read from the `$orgId` route parameter.
 */
#include "features/console/organizations_feature.h"

#include "features/console/console_navigation.h"
#include "features/console/console_queries.h"
#include "features/console/organization_queries.h"
#include "ui/shell/feature_registry.h"

namespace lumora::console {

void registerOrganizationScreens(shell::FeatureRegistry& registry)
{
    registry.addCacheOptions(kOrganizationsRoot, organizationCacheOptions);

    using shell::RouteMatch;
    registry.addPrefetch(kOrganizationsAddress, [](const CurrentUser&, const RouteMatch&) {
        return QList<QuerySpec>{organizationsQuery()};
    });
    // The `$orgId` segment is a route parameter, and its value arrives in `match.params`.
    registry.addPrefetch(kOrganizationsAddress + QStringLiteral("/$orgId"), [](const CurrentUser&, const RouteMatch& match) {
        const QString id = match.params.value(QStringLiteral("orgId")).toString();
        // Without an id there is no organization to load, so nothing is prefetched.
        if (id.isEmpty())
            return QList<QuerySpec>{};
        return QList<QuerySpec>{organizationQuery(id), organizationInsightsQuery(id)};
    });
}

} // namespace lumora::console
