/*
 * Drives the team review desk from two queries: records needing review and, for users who may see
 * everyone, today's records. onUserChanged re-targets both queries, fixes today's date and forces
 * the filter back to "review" when "all" is not permitted. setFilter and every query change run
 * update(), which rebuilds the rows from the query that shown() picks. The filter options carry
 * each query's total once its data has arrived.
 */
#include "features/attendance/review_desk_model.h"

#include "core/client_core.h"
#include "core/permissions.h"
#include "features/attendance/attendance_queries.h"
#include "features/attendance/attendance_rows.h"
#include "features/attendance/attendance_rules.h"
#include "ui/common/dates.h"

namespace lumora::attendance {

namespace {

namespace perm = lumora::permissions;

// Yields 0 when "counts" or "total" is absent.
int totalOf(const QueryObserver& query)
{
    return query.json()
        .toObject()
        .value(QLatin1String("counts"))
        .toObject()
        .value(QLatin1String("total"))
        .toInt();
}

} // namespace

ReviewDeskModel::ReviewDeskModel(QObject* parent)
    : shell::ScreenModel(parent), m_rows(new RowListModel(reviewRowRoles(), this))
{
    connect(&m_review, &QueryObserver::changed, this, &ReviewDeskModel::update);
    connect(&m_todayRecords, &QueryObserver::changed, this, &ReviewDeskModel::update);
    setCore(ClientCore::instance());
}

bool ReviewDeskModel::teamViewOffered() const
{
    const CurrentUser u = user();
    // The team view needs both the module and the permission.
    return perm::hasModule(u, QStringLiteral("attendance_review")) &&
           perm::hasPermission(u, QStringLiteral("attendance.review"));
}

bool ReviewDeskModel::seesEveryone() const
{
    return perm::hasPermission(user(), QStringLiteral("attendance.view_all"));
}

void ReviewDeskModel::onUserChanged()
{
    // Emitted first, since teamViewOffered depends only on the user.
    emit userChanged();
    const bool on = core() && teamViewOffered();
    // With no core or no team view, both queries get an empty QuerySpec.
    observe(m_review, on ? reviewQuery() : QuerySpec());
    // Today is the organization's; a desk left open past midnight keeps the
    // day it opened on until the user changes.
    m_today = dates::todayInZone(organizationZone());
    observe(m_todayRecords, on && seesEveryone() ? todayRecordsQuery(m_today) : QuerySpec());
    // A user without attendance.view_all never stays on "all", for example after a user switch.
    if (!seesEveryone() && m_filter != u"review") {
        m_filter = QStringLiteral("review");
        emit filterChanged();
    }
    update();
}

void ReviewDeskModel::setFilter(const QString& filter)
{
    // Anything other than a permitted "all" becomes "review". Example: setFilter("all") without
    // attendance.view_all yields "review"; if that is already the filter, nothing is emitted.
    const QString chosen = filter == u"all" && seesEveryone() ? filter : QStringLiteral("review");
    if (chosen == m_filter)
        return;
    m_filter = chosen;
    emit filterChanged();
    update();
}

QVariantList ReviewDeskModel::filterOptions() const
{
    const auto option = [](const char* value, const char* label, const QueryObserver& query) {
        QVariantMap map{{QStringLiteral("value"), QLatin1String(value)},
                        {QStringLiteral("label"), QLatin1String(label)}};
        // The count is added only once data has arrived, so a loading list shows no count rather
        // than 0.
        if (query.hasData())
            map.insert(QStringLiteral("count"), totalOf(query));
        return map;
    };
    QVariantList options{option("review", "Perlu dicek", m_review)};
    if (seesEveryone())
        options << option("all", "Semua", m_todayRecords);
    return options;
}

const QueryObserver& ReviewDeskModel::shown() const
{
    return m_filter == u"all" ? m_todayRecords : m_review;
}

bool ReviewDeskModel::listLoading() const
{
    // Loading means neither data nor failure. Data that later fails to refresh still shows.
    return !shown().hasData() && !shown().failed();
}

bool ReviewDeskModel::listFailed() const
{
    return shown().failed() && !shown().hasData();
}

QString ReviewDeskModel::listErrorText() const
{
    return reviewLoadFailedText();
}

QString ReviewDeskModel::emptyText() const
{
    return m_filter == u"all" ? QStringLiteral("Belum ada absen hari ini.")
                              : QStringLiteral("Tidak ada catatan yang perlu ditinjau.");
}

bool ReviewDeskModel::empty() const
{
    // Empty only after data has arrived, so a loading list is never reported as empty.
    return shown().hasData() && m_rows->count() == 0;
}

void ReviewDeskModel::setSelectedId(const QString& id)
{
    if (id == m_selectedId)
        return;
    m_selectedId = id;
    emit selectedIdChanged();
}

void ReviewDeskModel::retryList()
{
    // Only the query being shown is refetched.
    m_filter == u"all" ? m_todayRecords.refetch() : m_review.refetch();
}

void ReviewDeskModel::update()
{
    // Uses the day fixed at the last user change, not the current date.
    const ReviewRowContext context{organizationZone(), m_today};
    const bool all = m_filter == u"all";
    QList<RowListModel::Row> rows;
    for (const QJsonValue& value :
         shown().json().toObject().value(QLatin1String("records")).toArray())
        rows << (all ? todayRow(value.toObject(), context) : reviewRow(value.toObject(), context));
    m_rows->setRows(rows);
    emit changed();
}

} // namespace lumora::attendance
