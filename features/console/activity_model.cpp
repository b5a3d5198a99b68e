/*
 * Drives the console's activity list: the first page lives in an observed, cached query, while
 * later pages are fetched one at a time by cursor and appended to m_more. A search change that
 * alters the normalized filter restarts from the first page. A newly settled first page after
 * paging drops the appended pages. A generation counter makes replies from a dropped paging run do
 * nothing. entries(), groups() and the CSV export all read the same list: the first page followed
 * by m_more. A thirty-second timer re-emits clockChanged so the relative times and the refresh
 * pill stay current.
 */
#include "features/console/activity_model.h"

#include "core/api_client.h"
#include "core/clock.h"
#include "core/query_cache.h"
#include "features/console/activity_rules.h"
#include "features/console/console_queries.h"
#include "features/console/csv_export.h"
#include "features/console/refresh_pill.h"
#include "host/services/file_saver.h"

#include <QJsonObject>
#include <QTimeZone>

namespace lumora::console {

namespace {

// Accepts nextCursor as a string or a number, so a number like 1234 becomes "1234". Anything else,
// including a missing key, gives an empty cursor, which the model reads as no further page.
QString cursorOf(const QJsonObject& page)
{
    const QJsonValue next = page.value(QLatin1String("nextCursor"));
    if (next.isString())
        return next.toString();
    return next.isDouble() ? QString::number(next.toInteger()) : QString();
}

// With an empty cursor this is the first page under the plain activity key. With a cursor, both
// the params and the cache key gain before=cursor, so each older page is cached apart from the
// first.
QuerySpec pageQuery(const QVariantMap& filter, const QString& cursor)
{
    QVariantMap params = activityParams(filter, kActivityPageSize);
    QueryKey key = activityKey(filter);
    if (!cursor.isEmpty()) {
        params.insert(QStringLiteral("before"), cursor);
        key << QStringLiteral("before") << cursor;
    }
    return QuerySpec::get(key, activityPath(), toQueryParams(params));
}

} // namespace

ActivityModel::ActivityModel(QObject* parent) : ScreenModel(parent)
{
    // Every change of the first-page observer re-emits both signals, since entries, dimming,
    // refreshing and the refresh pill all read it.
    connect(&m_first, &QueryObserver::changed, this, [this] {
        // A new first page starts the list over: older pages may have moved.
        if (m_first.hasData() && !m_first.fetching() && (m_pagedOn || m_loadingMore))
            dropOlderPages();
        emit entriesChanged();
        emit clockChanged();
    });
    // The timer only re-evaluates clock-based texts every 30 seconds; it fetches nothing.
    m_clock.setInterval(30'000);
    connect(&m_clock, &QTimer::timeout, this, &ActivityModel::clockChanged);
    m_clock.start();
    setLoadQuery(&m_first, QStringLiteral("Gagal memuat aktivitas."));
    setCore(ClientCore::instance());
}

// A different user has a different log, so the list starts over from the first page.
void ActivityModel::onUserChanged()
{
    restart();
}

void ActivityModel::dropOlderPages()
{
    // Bumping the generation makes any loadMore reply still in flight return without touching the
    // list. The appended entries, their cursor and both flags go back to the first-page-only
    // state.
    ++m_generation;
    m_more = {};
    m_moreCursor.clear();
    m_pagedOn = false;
    m_loadingMore = false;
}

void ActivityModel::restart()
{
    dropOlderPages();
    // Without a core, an empty QuerySpec is observed instead of the first page.
    observe(m_first, core() ? pageQuery(filter(), {}) : QuerySpec());
    emit entriesChanged();
}

void ActivityModel::setSearch(const QVariantMap& search)
{
    // Compares normalized filters, so a search that differs only in dropped or trimmed values (an
    // unknown action, extra spaces) neither signals nor refetches.
    const QVariantMap before = filter();
    m_search = search;
    if (filter() == before)
        return;
    emit filterChanged();
    restart();
}

QVariantMap ActivityModel::filter() const
{
    return activitySearch(m_search);
}

QString ActivityModel::action() const
{
    return filter().value(QStringLiteral("action")).toString();
}

QString ActivityModel::query() const
{
    return filter().value(QStringLiteral("q")).toString();
}

QVariantList ActivityModel::actionOptions() const
{
    const auto option = [](const QString& value, const QString& label) {
        return QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
    };
    return {option({}, QStringLiteral("Semua")),
            option(QStringLiteral("organization."), QStringLiteral("Usaha")),
            option(QStringLiteral("user."), QStringLiteral("Pengguna")),
            option(QStringLiteral("announcement."), QStringLiteral("Pengumuman")),
            option(QStringLiteral("owner."), QStringLiteral("Pengelola"))};
}

QVariantMap ActivityModel::searchFor(const QString& action, const QString& query) const
{
    return activitySearch({{QStringLiteral("action"), action}, {QStringLiteral("q"), query}});
}

QJsonArray ActivityModel::entries() const
{
    // The first page's entries come first, then each appended page in the order it arrived.
    QJsonArray all = m_first.json().toObject().value(QLatin1String("entries")).toArray();
    for (const QJsonValue& entry : m_more)
        all.append(entry);
    return all;
}

QString ActivityModel::nextCursor() const
{
    // Once a later page has arrived, its cursor wins; before that, the first page's cursor is
    // used. An empty result makes hasMore false and brings up the end-of-log footer.
    return m_pagedOn ? m_moreCursor : cursorOf(m_first.json().toObject());
}

QVariantList ActivityModel::groups() const
{
    return groupActivity(entries(), Clock::current()->now(), QTimeZone::systemTimeZone());
}

bool ActivityModel::dimmed() const
{
    // Dimmed only while refetching data that is already shown, not during the very first load.
    return m_first.hasData() && m_first.fetching();
}

QString ActivityModel::footerText() const
{
    if (hasMore())
        return {};
    return QStringLiteral("Sudah sampai catatan paling lama.");
}

QString ActivityModel::refreshText() const
{
    return refreshPillText(loadedAt(m_first), Clock::current()->now());
}

void ActivityModel::loadMore()
{
    const QString cursor = nextCursor();
    // Ignores a call while a page is already loading, when the cursor is empty (end of the log),
    // or when there is no cache.
    if (m_loadingMore || cursor.isEmpty() || !cache())
        return;
    m_loadingMore = true;
    emit entriesChanged();
    // A reply that arrives after a restart or a newly settled first page carries an old generation
    // and is ignored; dropOlderPages has already reset m_loadingMore by then.
    const int generation = m_generation;
    cache()->fetchQuery(pageQuery(filter(), cursor), this, [this, generation](const ApiResult& result) {
        if (generation != m_generation)
            return;
        m_loadingMore = false;
        if (result.ok()) {
            const QJsonObject page = result.json.toObject();
            for (const QJsonValue& entry : page.value(QLatin1String("entries")).toArray())
                m_more.append(entry);
            m_moreCursor = cursorOf(page);
            m_pagedOn = true;
        } else if (!result.isDiscarded()) {
            changeFailed(result.messageOr(QStringLiteral("Gagal memuat aktivitas.")));
        }
        emit entriesChanged();
    });
}

void ActivityModel::refresh()
{
    // Refetching keeps the shown list; once the new first page settles, the constructor's handler
    // drops any appended pages.
    m_first.refetch();
}

void ActivityModel::exportCsv()
{
    const QJsonArray all = entries();
    // Does nothing with no loaded entries or while an export is running. Only the entries loaded
    // so far are exported.
    if (all.isEmpty() || m_exporting)
        return;
    FileSaver* saver = FileSaver::shared();
    const QString name = activityFileName(Clock::current()->now().toLocalTime().date());
    m_exporting = true;
    emit exportingChanged();
    try {
        // A missing saver goes through the same catch as a failed save, so both end in one failure
        // toast before the exporting flag is reset.
        if (!saver)
            throw SaveFileError(SaveFileError::failedText());
        saver->saveFile(activityCsv(all), kCsvType, name);
        changeSucceeded(QStringLiteral("Ekspor CSV tersimpan: ") + name);
    } catch (const SaveFileError& error) {
        changeFailed(error.text());
    }
    m_exporting = false;
    emit exportingChanged();
}

} // namespace lumora::console
