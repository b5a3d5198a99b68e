/*
 * Drives the jobs list. m_list loads the chosen filter's answer, m_waiting loads the in-progress
 * list whose size labels its chip, and m_ownPay loads the own payroll for the month's share. watch
 * points the three observers from the filter, the activity and the user. take accepts only an
 * answer for the wanted key. rebuild groups that answer by day into m_rows, which holds every row,
 * and m_tableRows, which holds the rows matching the search. One unreadable record empties both
 * lists and sets the data fault.
 */
#include "features/jobs/jobs_model.h"

#include "core/client_core.h"
#include "core/permissions.h"
#include "core/shared_queries.h"
#include "features/jobs/job_row.h"
#include "features/jobs/jobs_queries.h"
#include "features/jobs/jobs_rules.h"
#include "features/jobs/new_job_rules.h"
#include "ui/common/dates.h"

#include <QJsonArray>

namespace lumora::jobs {

JobsModel::JobsModel(QObject* parent)
    : ScreenModel(parent), m_rows(jobRowRoles(), this), m_tableRows(jobRowRoles(), this)
{
    connect(&m_list, &QueryObserver::changed, this, &JobsModel::take);
    connect(&m_waiting, &QueryObserver::changed, this, [this] {
        // -1 stands for no known count, and the chip then shows none.
        const int count = m_waiting.hasData() && !m_waiting.isPlaceholder()
                              ? int(m_waiting.json().toObject().value(QLatin1String("jobs")).toArray().size())
                              : -1;
        if (count == m_waitingCount)
            return;
        m_waitingCount = count;
        emit chipsChanged();
    });
    connect(&m_ownPay, &QueryObserver::changed, this, &JobsModel::takeMonthShare);
    setLoadQuery(&m_list, loadFailedText());
    setCore(ClientCore::instance());
}

void JobsModel::onUserChanged()
{
    const QList<Filter> chips = filters(viewKind(user()));
    // When the new view lacks the current chip, or the key is not a filter, the view's first chip
    // is chosen.
    if (!filterFromKey(m_filter) || !chips.contains(*filterFromKey(m_filter))) {
        m_filter = filterKey(chips.first());
        emit filterChanged();
    }
    emit viewerChanged();
    emit chipsChanged();
    watch();
    // The view kind decides the subtitles and day labels, so the rows are built again.
    rebuild();
}

void JobsModel::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    watch();
}

void JobsModel::watch()
{
    const CurrentUser u = user();
    // Clearing m_wantedKey makes take ignore anything the stopped list observer still announces.
    if (!core() || !m_active || m_filter.isEmpty()) {
        m_wantedKey.clear();
        observe(m_list, {});
        observe(m_waiting, {});
        observe(m_ownPay, {});
        return;
    }
    const QuerySpec query = listQuery(m_filter);
    m_wantedKey = query.key;
    observe(m_list, query);
    observe(m_waiting, listQuery(filterKey(Filter::InProgress)));
    // The month's share needs the own view, the payroll module and the payroll.view_own
    // permission.
    const bool ownPay = viewKind(u) == ViewKind::Own && permissions::hasModule(u, QStringLiteral("payroll"))
                        && permissions::hasPermission(u, QStringLiteral("payroll.view_own"));
    observe(m_ownPay, ownPay ? queries::payrollMe() : QuerySpec());
    // Called directly, so data the observers already hold is used at once.
    take();
    takeMonthShare();
}

// A new answer replaces the one shown; until it comes, the last one stays.
void JobsModel::take()
{
    // While the observer is being moved it may still announce the last
    // chip's entry: that answer must not pass for the new chip's.
    if (m_list.key() != m_wantedKey || !m_list.hasData() || m_list.isPlaceholder())
        return;
    const QJsonObject answer = m_list.json().toObject();
    // With the same answer for the same filter already shown, nothing is rebuilt; after a fault
    // m_ready is false, so the next answer rebuilds even if unchanged.
    if (answer == m_answer && m_shownFilter == m_filter && m_ready)
        return;
    m_answer = answer;
    m_shownFilter = m_filter;
    rebuild();
}

void JobsModel::takeMonthShare()
{
    std::optional<Amount> share;
    if (m_ownPay.hasData() && !m_ownPay.failed())
        share = monthJobShare(m_ownPay.json().toObject(), dates::monthOfToday(organizationZone()));
    if (share == m_monthShare)
        return;
    m_monthShare = share;
    emit monthShareChanged();
}

bool JobsModel::staffView() const
{
    return viewKind(user()) == ViewKind::Staff;
}

bool JobsModel::canCreate() const
{
    return mayRecord(user());
}

bool JobsModel::showsDecisions() const
{
    return permissions::hasPermission(user(), QStringLiteral("job.accept"));
}

void JobsModel::setFilter(const QString& filter)
{
    const std::optional<Filter> chosen = filterFromKey(filter);
    // An unknown key, the current filter or a chip the view does not offer is ignored.
    if (!chosen || filter == m_filter || !filters(viewKind(user())).contains(*chosen))
        return;
    m_filter = filter;
    emit filterChanged();
    watch();
}

QVariantList JobsModel::chips() const
{
    QVariantList out;
    for (Filter f : filters(viewKind(user()))) {
        QVariantMap chip{{QStringLiteral("value"), filterKey(f)}, {QStringLiteral("label"), filterLabel(f)}};
        if (f == Filter::InProgress && m_waitingCount >= 0)
            chip.insert(QStringLiteral("count"), m_waitingCount);
        out << chip;
    }
    return out;
}

void JobsModel::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    // A search only filters the loaded answer; it fetches nothing.
    rebuild();
}

QString JobsModel::emptyText() const
{
    // This follows m_shownFilter, the filter of the answer on screen, not the filter just chosen.
    return emptyListText(filterFromKey(m_shownFilter).value_or(Filter::All));
}

QString JobsModel::tableEmptyText() const
{
    return emptyListText(filterFromKey(m_shownFilter).value_or(Filter::All), m_search);
}

bool JobsModel::offersCreateWhenEmpty() const
{
    // The create offer shows only on the "all" chip with a blank search.
    return canCreate() && m_shownFilter == filterKey(Filter::All) && m_search.trimmed().isEmpty();
}

QString JobsModel::firstJobId() const
{
    // Taken from the full list, so a search does not change it.
    return m_rows.count() > 0 ? m_rows.row(0).key : QString();
}

void JobsModel::rebuild()
{
    const CurrentUser u = user();
    const ViewKind kind = viewKind(u);
    const QString zone = organizationZone();
    const bool answered = !m_answer.isEmpty();
    bool fault = false;

    QList<QJsonObject> records;
    for (const QJsonValue& value : m_answer.value(QLatin1String("jobs")).toArray())
        records << value.toObject();
    QString today = m_answer.value(QLatin1String("today")).toString();
    // An answer without a readable "today" falls back to today in the organization's zone.
    if (!dates::parseDate(today))
        today = dates::todayInZone(zone);
    const auto groups = dates::groupByDay(
        records, [](const QJsonObject& r) { return r.value(QLatin1String("localDate")).toString(); }, today,
        dayLabel(kind));

    QList<RowListModel::Row> all;
    QList<RowListModel::Row> shown;
    for (const auto& group : groups) {
        bool first = true;
        for (const QJsonObject& record : group.rows) {
            JobRowRead read = readJobRow(record, u, kind, today, zone);
            if (!read.row) {
                fault = true;
                // The first unreadable record stops the whole build.
                break;
            }
            read.row->groupLabel = group.label;
            // Only the first row of each day group starts it.
            read.row->groupStart = first;
            first = false;
            all.append(read.row->listRow());
            // A row missing from the search still stays in all, so the list keeps every row while
            // the table keeps only the matches.
            if (searchMatches(record, m_search))
                shown.append(all.last());
        }
        if (fault)
            break;
    }
    if (fault) {
        all.clear();
        shown.clear();
    }
    m_rows.setRows(all);
    m_tableRows.setRows(shown);
    // Ready only with a non-empty answer that read without fault.
    m_ready = answered && !fault;
    setDataFault(fault);
    emit dataChanged();

    const QVariantList state{emptyText(), tableEmptyText(), offersCreateWhenEmpty(), m_search};
    // listChanged fires only when the empty texts, the create offer or the search actually change.
    if (state != m_listState) {
        m_listState = state;
        emit listChanged();
    }
}

} // namespace lumora::jobs
