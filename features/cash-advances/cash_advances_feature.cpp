/*
 * Registers the cash-advance feature with the shell. It adds a navigation entry for the
 * "cash_advance" module, a quick-create entry shown only when offersQuickCreate allows it, and the
 * advance address builder. It also adds prefetches for the list, a single advance and the
 * new-advance form. Registration only hands values and callbacks to the registry and keeps no
 * state of its own.
 */
#include "features/cash-advances/cash_advances_feature.h"

#include "core/shared_queries.h"
#include "features/cash-advances/cash_advance_queries.h"
#include "features/cash-advances/cash_advance_rules.h"
#include "ui/shell/feature_registry.h"

namespace lumora::cash_advances {

void registerCashAdvances(shell::FeatureRegistry& registry)
{
    shell::NavItem nav;
    nav.key = QStringLiteral("kasbon");
    nav.path = kListAddress;
    nav.module = QStringLiteral("cash_advance");
    nav.label = QStringLiteral("Kasbon");
    nav.icon = QStringLiteral("cash");
    registry.addNavItem(nav);
    registry.addQuickCreate(
        {QStringLiteral("kasbon"), QStringLiteral("Kasbon"), kNewAddress, {}, QStringLiteral("cash")},
        offersQuickCreate);
    registry.addAddress(QStringLiteral("cash-advance"), advanceAddress);

    using shell::RouteMatch;
    registry.addPrefetch(kListAddress, [](const CurrentUser&, const RouteMatch&) {
        return QList<QuerySpec>{listQuery()};
    });
    // The advance id is taken from the route's "$advanceId" parameter of the match.
    registry.addPrefetch(QStringLiteral("/kasbon/$advanceId"), [](const CurrentUser&, const RouteMatch& match) {
        return QList<QuerySpec>{advanceQuery(match.params.value(QStringLiteral("advanceId")).toString())};
    });
    registry.addPrefetch(kNewAddress, [](const CurrentUser& user, const RouteMatch&) {
        // The employee list is fetched ahead only for users who may record for others, since only
        // they get the person chooser on the form; everyone else prefetches nothing here.
        return mayRecordForOthers(user) ? QList<QuerySpec>{queries::employees()} : QList<QuerySpec>();
    });
}

} // namespace lumora::cash_advances
