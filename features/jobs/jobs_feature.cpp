/*
 * Registers the jobs feature with the shell. It adds the nav and quick-create entries, the job
 * address and a five-minute staleness for the settings query. It adds prefetches for the list, one
 * job and the new-job form.
 */
#include "features/jobs/jobs_feature.h"

#include "core/shared_queries.h"
#include "features/jobs/jobs_queries.h"
#include "features/jobs/jobs_rules.h"
#include "features/jobs/new_job_rules.h"
#include "ui/shell/feature_registry.h"

namespace lumora::jobs {

void registerJobs(shell::FeatureRegistry& registry)
{
    shell::NavItem nav;
    nav.key = QStringLiteral("jobs");
    nav.path = kListAddress;
    nav.module = QStringLiteral("jobs");
    nav.label = QStringLiteral("Pekerjaan");
    nav.icon = QStringLiteral("briefcase");
    registry.addNavItem(nav);
    registry.addQuickCreate(
        {QStringLiteral("job"), QStringLiteral("Pekerjaan"), kNewAddress, {}, QStringLiteral("briefcase")},
        offersQuickCreate);
    registry.addAddress(QStringLiteral("job"), jobAddress);
    // The settings change rarely and only on the pay settings page.
    registry.addCacheOptions(queries::jobsSettings().key.first(), [](const QueryKey&, QueryOptions& options) {
        // 300,000 ms is five minutes before the settings count as stale.
        options.staleMs = 300'000;
    });

    using shell::RouteMatch;
    registry.addPrefetch(kListAddress, [](const CurrentUser& user, const RouteMatch&) {
        // The list prefetches the view's first chip. It also prefetches the in-progress list,
        // whose size labels its chip, unless that is the first chip already.
        const Filter first = filters(viewKind(user)).first();
        QList<QuerySpec> queries{listQuery(filterKey(first))};
        if (first != Filter::InProgress)
            queries << listQuery(filterKey(Filter::InProgress));
        return queries;
    });
    registry.addPrefetch(QStringLiteral("/jobs/$jobId"), [](const CurrentUser&, const RouteMatch& match) {
        return QList<QuerySpec>{jobQuery(match.params.value(QStringLiteral("jobId")).toString())};
    });
    registry.addPrefetch(kNewAddress, [](const CurrentUser& user, const RouteMatch&) {
        QList<QuerySpec> queries;
        // The assignee list only for those who may record for others; the own employee only for
        // those who may record their own and have one.
        if (mayRecordForOthers(user))
            queries << assigneesQuery();
        if (mayRecordOwn(user) && user.hasEmployee())
            queries << ownEmployeeQuery(ownEmployeeId(user));
        return queries;
    });
}

} // namespace lumora::jobs
