/*
 * Feeds the "Perlu tindakan" panel from three query observers, one per source, subscribed on each
 * user change from actionSources and the viewer's role and permissions. Nothing is cached:
 * waiting, items and pendingJobs are computed on each read from the observers, and any observer
 * change only re-emits changed(). The jobs observer also serves a cashier's pending-jobs row, so
 * it can run even when Jobs is not among the viewer's sources.
 */
#include "features/reports/need_action_model.h"

#include "core/client_core.h"
#include "features/attendance/attendance_queries.h"
#include "features/cash-advances/cash_advance_queries.h"
#include "features/reports/home_queries.h"
#include "features/reports/home_rules.h"

#include <QJsonArray>

namespace lumora::home {

namespace {

// Each source keeps its count in a different place: kasbon in counts.pending, review in
// counts.total, jobs as the length of the jobs array; missing fields give 0.
qint64 countIn(const QueryObserver& query, Source source)
{
    const QJsonObject answer = query.json().toObject();
    const QJsonObject counts = answer.value(QStringLiteral("counts")).toObject();
    switch (source) {
    case Source::Kasbon: return qint64(counts.value(QStringLiteral("pending")).toDouble());
    case Source::Jobs: return answer.value(QStringLiteral("jobs")).toArray().size();
    case Source::Review: return qint64(counts.value(QStringLiteral("total")).toDouble());
    }
    // Reached only when source holds a value outside the three enumerators.
    return 0;
}

// A source has answered once it has data or has failed, so a failed source no longer keeps the
// panel waiting.
bool answered(const QueryObserver& query)
{
    return query.hasData() || query.failed();
}

} // namespace

NeedActionModel::NeedActionModel(QObject* parent) : ScreenModel(parent)
{
    for (QueryObserver* query : {&m_kasbon, &m_jobs, &m_review})
        connect(query, &QueryObserver::changed, this, &NeedActionModel::changed);
    setCore(ClientCore::instance());
}

void NeedActionModel::onUserChanged()
{
    const QList<Source> sources = core() ? actionSources(user()) : QList<Source>();
    // A cashier with the jobs module and job.accept needs the jobs query for his pending row,
    // whether or not actionSources lists Jobs for him.
    const bool cashierJobs = core() && permissions::roleKind(user()) == permissions::RoleKind::Cashier &&
                             permissions::hasModule(user(), QStringLiteral("jobs")) &&
                             permissions::hasPermission(user(), QStringLiteral("job.accept"));
    observe(m_kasbon, sources.contains(Source::Kasbon) ? cash_advances::pendingQuery() : QuerySpec());
    observe(m_jobs, sources.contains(Source::Jobs) || cashierJobs ? jobsInProgressQuery() : QuerySpec());
    observe(m_review, sources.contains(Source::Review) ? attendance::reviewCountQuery() : QuerySpec());
    emit changed();
}

bool NeedActionModel::waiting() const
{
    // Without a core the panel counts as waiting rather than empty.
    if (!core())
        return true;
    for (Source source : actionSources(user())) {
        // Maps each source to its observer; items() uses the same mapping.
        const QueryObserver& query = source == Source::Kasbon ? m_kasbon : source == Source::Jobs ? m_jobs : m_review;
        if (!answered(query))
            return true;
    }
    return false;
}

QVariantList NeedActionModel::items() const
{
    QVariantList out;
    if (!core())
        return out;
    for (Source source : actionSources(user())) {
        const QueryObserver& query = source == Source::Kasbon ? m_kasbon : source == Source::Jobs ? m_jobs : m_review;
        // Sources without data, and counts of 0 or less, are left out, so an empty list with
        // waiting false means nothing waits.
        if (!query.hasData())
            continue;
        const qint64 count = countIn(query, source);
        if (count <= 0)
            continue;
        // key and address both carry the source's address.
        out << QVariantMap{{QStringLiteral("key"), sourceAddress(source)},
                           {QStringLiteral("title"), sourceTitle(source)},
                           {QStringLiteral("icon"), sourceIcon(source)},
                           {QStringLiteral("tone"), sourceTone(source)},
                           {QStringLiteral("address"), sourceAddress(source)},
                           {QStringLiteral("count"), count},
                           {QStringLiteral("badge"), badgeText(count)},
                           {QStringLiteral("accessibleText"), badgeAccessibleText(count, source)}};
    }
    return out;
}

QString NeedActionModel::allClearText() const
{
    return home::allClearText();
}

int NeedActionModel::pendingJobs() const
{
    // For example, 120 waiting jobs give 120 here, and the badge turns that into "99+".
    return m_jobs.hasData() ? int(countIn(m_jobs, Source::Jobs)) : 0;
}

QString NeedActionModel::pendingJobsBadge() const
{
    return badgeText(pendingJobs());
}

} // namespace lumora::home
