/*
 * Registers the till transactions feature with the shell registry: a navigation entry, a
 * quick-create entry, the transaction address builder, cache options for every query under the
 * feature's root key, and prefetches for the list and detail routes.
 */
#include "features/transactions/transactions_feature.h"

#include "core/permissions.h"
#include "features/transactions/transaction_queries.h"
#include "features/transactions/transaction_rules.h"
#include "ui/common/dates.h"
#include "ui/shell/feature_registry.h"

namespace lumora::transactions {

void registerTransactions(shell::FeatureRegistry& registry)
{
    shell::NavItem nav;
    nav.key = QStringLiteral("transactions");
    nav.path = kListAddress;
    nav.module = QStringLiteral("transactions");
    nav.label = QStringLiteral("Transaksi");
    nav.icon = QStringLiteral("receipt");
    registry.addNavItem(nav);
    registry.addQuickCreate(
        {QStringLiteral("transaction"), QStringLiteral("Transaksi"), kNewAddress, {}, QStringLiteral("receipt")},
        [](const CurrentUser& user) {
            // The quick-create entry appears only when the user has the transactions module and
            // also passes the same create check the list screen uses.
            return permissions::hasModule(user, QStringLiteral("transactions")) && mayCreate(user);
        });
    registry.addAddress(QStringLiteral("transaction"), transactionAddress);

    // The shared defaults, held for the till's entries whatever the core's
    // defaults become: stale after 30 s, one retry, no refetch on focus.
    registry.addCacheOptions(kRoot, [](const QueryKey&, QueryOptions& options) {
        options.staleMs = 30'000;
        options.retries = 1;
        options.refetchOnFocus = false;
    });

    using shell::RouteMatch;
    registry.addPrefetch(kListAddress, [](const CurrentUser& user, const RouteMatch&) {
        // The list's prefetch asks for today's range in the organization's zone, which is the
        // period the list model opens on.
        const DateRange today = periodRange(Period::Today, dates::todayInZone(user.organizationTimeZone()));
        return QList<QuerySpec>{rangeQuery(today.from, today.to)};
    });
    registry.addPrefetch(QStringLiteral("/transaksi/$transactionId"), [](const CurrentUser&, const RouteMatch& match) {
        // The detail prefetch loads the single transaction named by the route's transactionId
        // parameter.
        return QList<QuerySpec>{transactionQuery(match.params.value(QStringLiteral("transactionId")).toString())};
    });
}

} // namespace lumora::transactions
