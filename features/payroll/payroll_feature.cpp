/*
 * Registers the pay feature with the shell: the navigation entry, the named "pay-period" address
 * builder and the queries to prefetch for each pay route. Each prefetch returns the same
 * QuerySpecs the screen models observe, chosen by the same permission checks, so a screen can find
 * its data already loading.
 */
#include "features/payroll/payroll_feature.h"

#include "core/shared_queries.h"
#include "features/payroll/payroll_queries.h"
#include "features/payroll/payroll_rules.h"
#include "ui/shell/feature_registry.h"

namespace lumora::payroll {

void registerPayroll(shell::FeatureRegistry& registry)
{
    shell::NavItem nav;
    nav.key = QStringLiteral("payroll");
    nav.path = kListAddress;
    nav.module = QStringLiteral("payroll");
    nav.label = QStringLiteral("Gaji");
    nav.icon = QStringLiteral("wallet2");
    registry.addNavItem(nav);
    registry.addAddress(QStringLiteral("pay-period"), [](const QString& id) { return periodAddress(id); });

    using shell::RouteMatch;
    // A manager lands on the periods, everybody else on his own pay.
    registry.addPrefetch(kListAddress, [](const CurrentUser& user, const RouteMatch&) {
        return QList<QuerySpec>{isManager(user) ? periodsQuery() : meQuery()};
    });
    registry.addPrefetch(QStringLiteral("/payroll/$periodId"), [](const CurrentUser&, const RouteMatch& match) {
        // The period id comes from the route's $periodId parameter; when that parameter is
        // missing, the id is empty.
        return QList<QuerySpec>{periodQuery(match.params.value(QStringLiteral("periodId")).toString())};
    });
    registry.addPrefetch(kBonusAddress, [](const CurrentUser&, const RouteMatch&) {
        return QList<QuerySpec>{bonusQuery()};
    });
    registry.addPrefetch(kSettingsAddress, [](const CurrentUser& user, const RouteMatch&) {
        QList<QuerySpec> queriesToLoad;
        if (mayChangeJobsSetting(user))
            queriesToLoad << queries::jobsSettings();
        if (showsStaffSchemes(user))
            queriesToLoad << queries::employees();
        // A user with neither right gets an empty list, so nothing is prefetched for the settings
        // screen.
        return queriesToLoad;
    });
}

} // namespace lumora::payroll
