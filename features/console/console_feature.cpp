/*
 * Registers the console with the shell's feature registry in two kinds of entries: cache options
 * per key root, which set how long an answer stays fresh and how often it is retried, and
 * prefetches per address, which list the queries to warm before that page opens. Each options
 * callback receives the full query key, so a rule can apply to a single sub-key such as the system
 * pill or the announcement preview.
 */
#include "features/console/console_feature.h"

#include "features/console/announcement_queries.h"
#include "features/console/console_navigation.h"
#include "features/console/console_queries.h"
#include "features/console/organizations_feature.h"
#include "ui/shell/feature_registry.h"

namespace lumora::console {

void registerConsole(shell::FeatureRegistry& registry)
{
    // Every stats range shares the overview's staleness, whatever range its key names.
    registry.addCacheOptions(kStatsRoot, [](const QueryKey&, QueryOptions& options) {
        options.staleMs = kOverviewStatsStaleMs;
    });
    registry.addCacheOptions(kOrganizationsRoot, [](const QueryKey&, QueryOptions& options) {
        options.staleMs = 60'000;
    });
    registry.addCacheOptions(kUsersRoot, [](const QueryKey&, QueryOptions& options) {
        options.staleMs = 30'000;
    });
    // System queries retry once. Only the ["platform-system", "pill"] key gets a five-minute
    // staleness here; the timed status query gets none from this callback.
    registry.addCacheOptions(kSystemRoot, [](const QueryKey& key, QueryOptions& options) {
        options.retries = 1;
        if (key.value(1) == u"pill")
            options.staleMs = 5 * 60'000;
    });

    using shell::RouteMatch;
    // The range of an address is not known here; the default one is what the
    // console opens on.
    registry.addPrefetch(kOverviewAddress, [](const CurrentUser&, const RouteMatch&) {
        // statsQuery(30) is keyed ["platform-stats", "30"], so only the 30-day range is warmed.
        return QList<QuerySpec>{statsQuery(30), organizationsQuery()};
    });
    registry.addPrefetch(kSystemAddress, [](const CurrentUser&, const RouteMatch&) {
        return QList<QuerySpec>{systemTimedQuery()};
    });
    registerOrganizationScreens(registry);
    // A recipient count is good for a quarter of a minute.
    registry.addCacheOptions(kAnnouncementsRoot, [](const QueryKey& key, QueryOptions& options) {
        if (key.value(1) == u"preview")
            options.staleMs = kAnnouncementCountStaleMs;
    });
    registry.addPrefetch(kAnnouncementsAddress, [](const CurrentUser&, const RouteMatch&) {
        return QList<QuerySpec>{announcementsQuery(), organizationsQuery()};
    });
}

} // namespace lumora::console
