/*
 * Backs the organization list screen. The observed list query (`m_list`) drives `recompute`, which
 * derives the shown rows from the normalized filter and today's date. The address search comes in
 * through `setSearch` and is compared after normalization, and the `addressWith…` methods only
 * build new addresses from the current filter without changing state. The selection is a set of
 * ids that survives filtering and is pruned only when ids leave the loaded list. A segment change
 * works through a queue of PATCH requests one at a time, reporting progress in a toast, and
 * selection edits are refused while the queue runs. The quick view observes one organization's
 * insights separately and reads its row from the loaded list.
 */
#include "features/console/organizations_model.h"

#include "core/api_client.h"
#include "core/clock.h"
#include "core/query_cache.h"
#include "features/console/console_navigation.h"
#include "features/console/console_queries.h"
#include "features/console/console_rules.h"
#include "features/console/csv_export.h"
#include "features/console/organization_labels.h"
#include "features/console/organization_queries.h"
#include "features/console/organizations_rules.h"
#include "host/services/file_saver.h"
#include "ui/common/dates.h"
#include "ui/shell/address.h"
#include "ui/shell/toasts.h"

#include <QJsonArray>

namespace lumora::console {

namespace {

// Gives the `{value, label}` map that the screen's choice lists take. An empty value stands for
// "any".
QVariantMap option(const QString& value, const QString& label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

// Read afresh on every derivation, so date-relative counts and filters follow the clock at the
// time of each call.
QDate today()
{
    return consoleToday(Clock::current()->now());
}

QString idOf(const QJsonObject& org)
{
    return org.value(QLatin1String("id")).toString();
}

// One usage meter for a row: raw numbers plus the percent and level key that `meterPercent` and
// `meterLevel` give for the same pair.
QVariantMap meterOf(int used, int limit)
{
    return {{QStringLiteral("used"), used},
            {QStringLiteral("limit"), limit},
            {QStringLiteral("percent"), meterPercent(used, limit)},
            {QStringLiteral("level"), levelKey(meterLevel(used, limit))}};
}

// The 30-day rows of the quick view: total and daily values of each kind.
QVariantList last30Rows(const QJsonObject& insights)
{
    // The rows always come in this order. A day missing a kind counts as 0 in that kind's values,
    // and each values list has one entry per day of `series`.
    static const QList<std::pair<QString, QString>> kinds{{QStringLiteral("attendance"), QStringLiteral("Absen")},
                                                          {QStringLiteral("jobs"), QStringLiteral("Pekerjaan")},
                                                          {QStringLiteral("transactions"), QStringLiteral("Transaksi")}};
    const QJsonObject last30 = insights.value(QLatin1String("last30")).toObject();
    const QJsonArray series = insights.value(QLatin1String("series")).toArray();
    QVariantList rows;
    for (const auto& [key, label] : kinds) {
        QVariantList values;
        for (const QJsonValue& day : series)
            values << day.toObject().value(key).toInt();
        rows << QVariantMap{{QStringLiteral("key"), key},
                            {QStringLiteral("label"), label},
                            {QStringLiteral("total"), compactFigure(last30.value(key).toDouble())},
                            {QStringLiteral("values"), values}};
    }
    return rows;
}

} // namespace

OrganizationsModel::OrganizationsModel(QObject* parent) : ScreenModel(parent)
{
    // A list change redoes rows, selection and quick view. An insights change only touches the
    // quick view.
    connect(&m_list, &QueryObserver::changed, this, &OrganizationsModel::recompute);
    connect(&m_insights, &QueryObserver::changed, this, &OrganizationsModel::quickViewChanged);
    // Makes the list query the screen's load query, with this text shown when loading fails.
    setLoadQuery(&m_list, QStringLiteral("Gagal memuat data platform."));
    setCore(ClientCore::instance());
}

void OrganizationsModel::onUserChanged()
{
    // Without a core the list stops being observed, and `recompute` then empties the rows.
    observe(m_list, core() ? organizationsQuery() : QuerySpec());
    recompute();
}

void OrganizationsModel::setSearch(const QVariantMap& search)
{
    // The normalized filters are compared, not the raw searches. For example, a new search that
    // only adds values `organizationFilter` drops emits nothing and keeps the rows.
    const QVariantMap before = filter();
    m_search = search;
    if (filter() == before)
        return;
    emit filterChanged();
    recompute();
}

QVariantMap OrganizationsModel::filter() const
{
    return organizationFilter(m_search);
}

QString OrganizationsModel::query() const
{
    return filter().value(QStringLiteral("q")).toString();
}

QString OrganizationsModel::status() const
{
    return filter().value(QStringLiteral("status")).toString();
}

QString OrganizationsModel::plan() const
{
    return filter().value(QStringLiteral("plan")).toString();
}

QString OrganizationsModel::segment() const
{
    return filter().value(QStringLiteral("segment")).toString();
}

QString OrganizationsModel::sortKey() const
{
    // With no sort in the address the list is ordered by "created".
    return filter().value(QStringLiteral("sort"), QStringLiteral("created")).toString();
}

bool OrganizationsModel::sortAscending() const
{
    // When the address gives no direction, the sort key's own default direction applies.
    return filter().value(QStringLiteral("dir"), defaultSortDirection(sortKey())).toString() == u"asc";
}

QString OrganizationsModel::sortPreset() const
{
    return console::sortPreset(filter());
}

bool OrganizationsModel::filtered() const
{
    return isFiltered(filter());
}

QJsonArray OrganizationsModel::organizations() const
{
    // An empty array while nothing is loaded or the answer has no list.
    return m_list.json().toObject().value(QLatin1String("organizations")).toArray();
}

int OrganizationsModel::total() const
{
    // Counts every loaded organization, filtered or not, and is the "dari" figure of the footer.
    return int(organizations().size());
}

void OrganizationsModel::recompute()
{
    const QJsonArray all = organizations();
    m_shown = shownOrganizations(all, filter(), today());
    // A chosen organization that is only filtered out stays chosen; one that
    // left the list altogether cannot be acted on any more.
    if (m_list.hasData()) {
        QSet<QString> present;
        for (const QJsonValue& org : all)
            present.insert(idOf(org.toObject()));
        const QSet<QString> before = m_selected;
        m_selected.intersect(present);
        if (m_selected != before)
            emit selectionChanged();
    }
    emit rowsChanged();
    // Emitted even when no id was dropped, because `selectionState` depends on the newly shown
    // rows.
    emit selectionChanged();
    emit quickViewChanged();
}

QVariantList OrganizationsModel::quickCards() const
{
    // The counts cover the whole loaded list, so a card's number does not shrink as other filters
    // narrow the rows.
    const QVariantMap counts = organizationCounts(organizations(), today());
    const QString chosen = chosenQuickFilter(filter());
    static const QList<std::pair<QString, QString>> cards{
        {QStringLiteral("all"), QStringLiteral("Semua")},
        {QStringLiteral("active"), QStringLiteral("Aktif")},
        {QStringLiteral("suspended"), QStringLiteral("Ditangguhkan")},
        {QStringLiteral("at_limit"), QStringLiteral("Kuota penuh")},
        {QStringLiteral("near_limit"), QStringLiteral("Hampir penuh")},
        {QStringLiteral("past_due"), QStringLiteral("Menunggak")},
        {QStringLiteral("quiet"), QStringLiteral("Sepi 14 hari")}};
    QVariantList list;
    for (const auto& [key, label] : cards) {
        list << QVariantMap{{QStringLiteral("key"), key},
                            {QStringLiteral("label"), label},
                            {QStringLiteral("count"), counts.value(key).toInt()},
                            {QStringLiteral("chosen"), chosen == key}};
    }
    return list;
}

QVariantList OrganizationsModel::statusOptions() const
{
    const QVariantMap counts = organizationCounts(organizations(), today());
    QVariantMap active = option(QStringLiteral("active"), QStringLiteral("Aktif"));
    active.insert(QStringLiteral("count"), counts.value(QStringLiteral("active")));
    QVariantMap suspended = option(QStringLiteral("suspended"), QStringLiteral("Ditangguhkan"));
    suspended.insert(QStringLiteral("count"), counts.value(QStringLiteral("suspended")));
    // "Semua" carries no count, and only the two states do.
    return {option({}, QStringLiteral("Semua")), active, suspended};
}

QVariantList OrganizationsModel::planOptions() const
{
    QVariantList list{option({}, QStringLiteral("Semua paket"))};
    for (const char* plan : {"free", "starter", "business"})
        list << option(QLatin1String(plan), planLabel(QLatin1String(plan)));
    return list;
}

QVariantList OrganizationsModel::segmentOptions() const
{
    QVariantList list{option({}, QStringLiteral("Semua tanda"))};
    for (const char* segment : {"customer", "tester", "internal"})
        list << option(QLatin1String(segment), segmentLabel(QLatin1String(segment)));
    return list;
}

QVariantList OrganizationsModel::sortOptions() const
{
    QVariantList list{option(QStringLiteral("created"), QStringLiteral("Terbaru")),
                      option(QStringLiteral("name"), QStringLiteral("Nama A–Z")),
                      option(QStringLiteral("employees"), QStringLiteral("Karyawan terbanyak")),
                      option(QStringLiteral("active"), QStringLiteral("Paling aktif")),
                      option(QStringLiteral("limit"), QStringLiteral("Paling dekat batas"))};
    // "Urutan kolom" is added only while a header sort is in force, and disabled, so the picker
    // can show that order but cannot choose it.
    if (sortPreset() == u"column") {
        QVariantMap column = option(QStringLiteral("column"), QStringLiteral("Urutan kolom"));
        column.insert(QStringLiteral("enabled"), false);
        list << column;
    }
    return list;
}

QVariantMap OrganizationsModel::rowOf(const QJsonObject& org) const
{
    const QJsonObject usage = org.value(QLatin1String("usage")).toObject();
    const bool active = org.value(QLatin1String("isActive")).toBool();
    const QString plan = planLabel(org.value(QLatin1String("plan")).toString());
    const QString segment = segmentLabel(org.value(QLatin1String("segment")).toString());
    // The same last-active text the quick view later replaces with the insights' figure once those
    // load.
    const LastActiveText last = lastActiveText(org, today());
    const QString id = idOf(org);
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), org.value(QLatin1String("name")).toString()},
            {QStringLiteral("planSegment"), plan + QStringLiteral(" · ") + segment},
            {QStringLiteral("subscription"), subscriptionLabel(org.value(QLatin1String("subscriptionStatus")).toString())},
            {QStringLiteral("isActive"), active},
            {QStringLiteral("statusLabel"), active ? QStringLiteral("Aktif") : QStringLiteral("Ditangguhkan")},
            {QStringLiteral("statusTone"), active ? QStringLiteral("success") : QStringLiteral("danger")},
            {QStringLiteral("employees"), meterOf(usage.value(QLatin1String("employees")).toInt(),
                                                   org.value(QLatin1String("employeeLimit")).toInt())},
            {QStringLiteral("branches"), meterOf(usage.value(QLatin1String("branches")).toInt(),
                                                  org.value(QLatin1String("branchLimit")).toInt())},
            {QStringLiteral("members"), compactFigure(usage.value(QLatin1String("members")).toDouble())},
            {QStringLiteral("lastActiveText"), last.text},
            {QStringLiteral("lastActiveDot"), last.dot},
            {QStringLiteral("lastActiveMuted"), last.muted},
            {QStringLiteral("createdText"), dates::formatDate(creationDay(org))},
            {QStringLiteral("address"), organizationAddress(id)},
            {QStringLiteral("selected"), m_selected.contains(id)}};
}

QVariantList OrganizationsModel::rows() const
{
    QVariantList list;
    // Rebuilt on every read, so each row's `selected` flag reflects `m_selected` at that moment.
    for (const QJsonObject& org : m_shown)
        list << rowOf(org);
    return list;
}

QString OrganizationsModel::footerText() const
{
    // For example, 12 rows shown out of 40 loaded reads "12 dari 40 usaha".
    return QString::number(m_shown.size()) + QStringLiteral(" dari ") + QString::number(total())
           + QStringLiteral(" usaha");
}

QString OrganizationsModel::selectionState() const
{
    // Only shown rows count, and chosen rows hidden by the filter are ignored. For example, 3
    // shown with 2 chosen gives "some", and no shown rows gives "none".
    int chosen = 0;
    for (const QJsonObject& org : m_shown)
        chosen += m_selected.contains(idOf(org)) ? 1 : 0;
    if (chosen == 0)
        return QStringLiteral("none");
    return chosen == m_shown.size() ? QStringLiteral("all") : QStringLiteral("some");
}

QString OrganizationsModel::addressFor(const QVariantMap& next) const
{
    // Every built address passes through `organizationFilter`, so what it holds has the same
    // normalized form `filter()` reads.
    return shell::formatAddress(kOrganizationsAddress, organizationFilter(next));
}

QString OrganizationsModel::addressWithQuery(const QString& text) const
{
    QVariantMap next = filter();
    next.insert(QStringLiteral("q"), text);
    return addressFor(next);
}

QString OrganizationsModel::addressWithQuickFilter(const QString& card) const
{
    return addressFor(withQuickFilter(filter(), card));
}

QString OrganizationsModel::addressWithStatus(const QString& value) const
{
    QVariantMap next = filter();
    // An empty value clears the status filter instead of storing an empty one.
    next.remove(QStringLiteral("status"));
    if (!value.isEmpty())
        next.insert(QStringLiteral("status"), value);
    // Suspended organizations have no other attention kind.
    if (value == u"suspended")
        next.remove(QStringLiteral("attention"));
    return addressFor(next);
}

QString OrganizationsModel::addressWith(const QString& field, const QString& value) const
{
    QVariantMap next = filter();
    next.insert(field, value);
    return addressFor(next);
}

QString OrganizationsModel::addressWithSortPreset(const QString& preset) const
{
    QVariantMap next = filter();
    // Dropping `dir` lets the preset's default direction apply instead of the previous order's
    // direction.
    next.remove(QStringLiteral("dir"));
    next.insert(QStringLiteral("sort"), preset);
    return addressFor(next);
}

QString OrganizationsModel::addressWithColumnSort(const QString& key) const
{
    return addressFor(withColumnSort(filter(), key));
}

QString OrganizationsModel::resetAddress() const
{
    // The bare list address, with no search part.
    return kOrganizationsAddress;
}

void OrganizationsModel::toggleSelected(const QString& id)
{
    // Selection changes are refused while a segment change runs, so the chosen set stays as it was
    // when the queue was built.
    if (segmentBusy() || id.isEmpty())
        return;
    // `QSet::remove` tells whether the id was there, so one lookup both unchooses and, on false,
    // chooses.
    if (!m_selected.remove(id))
        m_selected.insert(id);
    emit selectionChanged();
    // Rows are re-emitted as well, because each row map carries its own `selected` flag.
    emit rowsChanged();
}

void OrganizationsModel::toggleAllShown()
{
    if (segmentBusy())
        return;
    // When every shown row is chosen they are all dropped, and otherwise all are added. Chosen
    // rows outside the filter are untouched either way.
    const bool all = selectionState() == u"all";
    for (const QJsonObject& org : m_shown) {
        if (all)
            m_selected.remove(idOf(org));
        else
            m_selected.insert(idOf(org));
    }
    emit selectionChanged();
    emit rowsChanged();
}

void OrganizationsModel::clearSelection()
{
    if (segmentBusy())
        return;
    // Unlike `toggleAllShown`, this also drops chosen organizations the filter hides.
    m_selected.clear();
    emit selectionChanged();
    emit rowsChanged();
}

void OrganizationsModel::saveCsv(const QList<QJsonObject>& orgs, bool selection)
{
    // An empty list saves nothing and shows no toast.
    if (orgs.isEmpty())
        return;
    FileSaver* saver = FileSaver::shared();
    try {
        // A missing saver takes the same path as a failed save, so the user sees the failure text
        // either way.
        if (!saver)
            throw SaveFileError(SaveFileError::failedText());
        // `selection` only picks which file name `organizationsFileName` gives.
        saver->saveFile(organizationsCsv(orgs), kCsvType, organizationsFileName(today(), selection));
        changeSucceeded(QStringLiteral("File CSV diunduh."));
    } catch (const SaveFileError& error) {
        changeFailed(error.text());
    }
}

void OrganizationsModel::exportShown()
{
    // In the current filter's order.
    saveCsv(m_shown, false);
}

void OrganizationsModel::exportSelected()
{
    // In list order, filtered out or not: the choice is what is exported.
    QList<QJsonObject> chosen;
    // An empty filter keeps every loaded organization, in the order `shownOrganizations` gives
    // when no filter applies.
    for (const QJsonObject& org : shownOrganizations(organizations(), {}, today())) {
        if (m_selected.contains(idOf(org)))
            chosen << org;
    }
    saveCsv(chosen, true);
}

void OrganizationsModel::changeSelectedSegment(const QString& segment)
{
    // Only one segment change runs at a time, and nothing starts without a selection or a cache to
    // send through.
    if (segmentBusy() || m_selected.isEmpty() || !cache())
        return;
    QStringList queue;
    // The loaded list is walked, so organizations already carrying the segment are skipped and
    // never sent.
    for (const QJsonValue& value : organizations()) {
        const QJsonObject org = value.toObject();
        if (m_selected.contains(idOf(org)) && org.value(QLatin1String("segment")).toString() != segment)
            queue << idOf(org);
    }
    if (queue.isEmpty()) {
        shell::Toasts::instance()->warning(QStringLiteral("Semua usaha terpilih sudah memakai tanda itu."));
        return;
    }
    m_segmentQueue = queue;
    m_segmentValue = segment;
    // A nonzero total is what `segmentBusy` reads, and it locks the selection until the run ends.
    m_segmentTotal = int(queue.size());
    m_segmentDone = 0;
    m_segmentFailed = 0;
    m_segmentToast = shell::Toasts::instance()->loading(segmentProgressText(0, m_segmentTotal));
    emit selectionChanged();
    sendNextSegment();
}

void OrganizationsModel::sendNextSegment()
{
    shell::Toasts* toasts = shell::Toasts::instance();
    // The run ends when the queue is empty or the cache is gone. For example, 5 answered with 2
    // failures gives 3 successes and a warning tone.
    if (m_segmentQueue.isEmpty() || !cache()) {
        const int succeeded = m_segmentDone - m_segmentFailed;
        toasts->update(m_segmentToast, m_segmentFailed > 0 ? QStringLiteral("warning") : QStringLiteral("success"),
                       segmentOutcomeText(succeeded, m_segmentFailed));
        // Clearing the total ends the busy state, so the selection can be edited again.
        m_segmentTotal = 0;
        m_segmentQueue.clear();
        emit selectionChanged();
        if (QueryCache* c = cache())
            refreshAfterOrganizationChange(*c, {}, OrganizationChange::Terms);
        return;
    }
    const QString id = m_segmentQueue.takeFirst();
    RequestOptions request;
    request.method = "PATCH";
    request.body = RequestBody::json(QJsonObject{{QStringLiteral("segment"), m_segmentValue}});
    // Only the next request is sent here. Its callback calls this method again, so the requests go
    // out strictly one after another.
    cache()->api()->apiJson(organizationPath(id), request, this, [this](const ApiResult& result) {
        // A discarded request stops the run at once: the rest of the queue is dropped, the toast
        // is dismissed and no refresh is made.
        if (result.isDiscarded()) {
            m_segmentQueue.clear();
            m_segmentTotal = 0;
            shell::Toasts::instance()->dismiss(m_segmentToast);
            emit selectionChanged();
            return;
        }
        // Every answered request advances the progress, and a failed one is also counted as failed
        // without stopping the run.
        ++m_segmentDone;
        if (!result.ok())
            ++m_segmentFailed;
        shell::Toasts::instance()->update(m_segmentToast, QStringLiteral("loading"),
                                          segmentProgressText(m_segmentDone, m_segmentTotal));
        sendNextSegment();
    });
}

void OrganizationsModel::openQuickView(const QString& id)
{
    m_quickId = id;
    // An empty id stops observing insights, which is how `closeQuickView` closes the view.
    observe(m_insights, id.isEmpty() ? QuerySpec() : organizationInsightsQuery(id));
    emit quickViewChanged();
}

void OrganizationsModel::closeQuickView()
{
    openQuickView({});
}

QVariantMap OrganizationsModel::quickView() const
{
    if (m_quickId.isEmpty())
        return {};
    QJsonObject org;
    // Looked up in the loaded list on every read. If the organization has left the list the view
    // reads as closed, even though `m_quickId` is still set.
    for (const QJsonValue& value : organizations()) {
        if (idOf(value.toObject()) == m_quickId)
            org = value.toObject();
    }
    if (org.isEmpty())
        return {};
    QVariantMap view = rowOf(org);
    view.insert(QStringLiteral("headline"), view.value(QStringLiteral("planSegment")).toString()
                                                + QStringLiteral(" · ") + view.value(QStringLiteral("subscription")).toString());
    // The banner is built for every organization and shown by the screen only for suspended ones.
    // The date is taken in Asia/Jakarta and added only when `suspendedAt` parses.
    QString banner = QStringLiteral("Usaha ini ditangguhkan");
    const auto suspendedDay =
        dates::localDateOf(org.value(QLatin1String("suspendedAt")).toString(), QStringLiteral("Asia/Jakarta"));
    if (suspendedDay)
        banner += QStringLiteral(" · ") + dates::formatDate(*suspendedDay);
    view.insert(QStringLiteral("suspendedBanner"), banner);
    const QString reason = org.value(QLatin1String("suspendedReason")).toString().trimmed();
    view.insert(QStringLiteral("suspendedReason"), reason.isEmpty() ? QStringLiteral("Tanpa alasan tertulis.") : reason);
    view.insert(QStringLiteral("insightsLoading"), m_insights.loading());
    // Failure is reported only when there is no data at all, so a failed refetch keeps showing the
    // earlier figures.
    view.insert(QStringLiteral("insightsFailed"), m_insights.failed() && !m_insights.hasData());
    if (m_insights.hasData()) {
        const QJsonObject insights = m_insights.json().toObject();
        view.insert(QStringLiteral("last30"), last30Rows(insights));
        const LastActiveText last = lastActiveText(insights, today());
        view.insert(QStringLiteral("lastActiveText"), last.text);
    }
    return view;
}

} // namespace lumora::console
