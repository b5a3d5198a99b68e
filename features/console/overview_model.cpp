/*
 * Backs the console overview screen from two queries: stats for the chosen range and the
 * organization list. Each stats update that carries data is copied into m_shown, and the figure,
 * chart, attention, activity and mix getters all read that copy. So while a new range loads, the
 * previous answer stays visible and dimmed reports it. The newest list reads the organization
 * query directly. A 30-second timer and stats updates both emit clockChanged, and setSearch
 * re-targets the stats query only when the range changes.
 */
#include "features/console/overview_model.h"

#include "core/clock.h"
#include "features/console/activity_rules.h"
#include "features/console/console_navigation.h"
#include "features/console/console_queries.h"
#include "features/console/console_rules.h"
#include "features/console/organization_labels.h"
#include "features/console/overview_rules.h"
#include "features/console/refresh_pill.h"
#include "ui/common/dates.h"

#include <QJsonArray>
#include <QTimeZone>

#include <algorithm>

namespace lumora::console {

namespace {

// How many organizations the newest list shows.
constexpr int kNewestCount = 5;

// kpis.<key> as an object; a missing level gives an empty object whose values read as 0.
QJsonObject kpi(const QJsonObject& stats, const QString& key)
{
    return stats.value(QLatin1String("kpis")).toObject().value(key).toObject();
}

} // namespace

OverviewModel::OverviewModel(QObject* parent)
    : ScreenModel(parent), m_selection(defaultSeriesSelection())
{
    // The stats query also refetches itself on this interval, not only on refresh().
    m_stats.setRefetchInterval(kOverviewStatsIntervalMs);
    connect(&m_stats, &QueryObserver::changed, this, [this] {
        // Only an update with data replaces m_shown, so a pending or failed fetch for a new range
        // leaves the old answer on screen.
        if (m_stats.hasData())
            m_shown = m_stats.json().toObject();
        emit statsChanged();
        // refreshText depends on when m_stats loaded, so a stats update also refreshes the
        // clock-bound texts.
        emit clockChanged();
    });
    connect(&m_organizations, &QueryObserver::changed, this, &OverviewModel::organizationsChanged);
    // The pill's relative time moves on while nothing loads.
    m_clock.setInterval(30'000);
    connect(&m_clock, &QTimer::timeout, this, &OverviewModel::clockChanged);
    m_clock.start();
    // Registers m_stats as the page's load query, with this message on failure.
    setLoadQuery(&m_stats, QStringLiteral("Gagal memuat ringkasan."));
    setCore(ClientCore::instance());
}

void OverviewModel::onUserChanged()
{
    // Without a core both observers get an empty QuerySpec, so nothing is fetched.
    const bool on = core() != nullptr;
    observe(m_stats, on ? statsQuery(range()) : QuerySpec());
    observe(m_organizations, on ? organizationsQuery() : QuerySpec());
}

void OverviewModel::setSearch(const QVariantMap& search)
{
    if (search == m_search)
        return;
    // The range is read before and after the update; only a range change re-targets the stats
    // query, other search keys do not.
    const int before = range();
    m_search = search;
    if (range() != before && core())
        observe(m_stats, statsQuery(range()));
    // Emitted for any change, because search, range and canonicalSearch share this signal.
    emit rangeChanged();
}

int OverviewModel::range() const
{
    // normalizedRange turns whatever the address holds into the range used for the query.
    return normalizedRange(m_search.value(QStringLiteral("range")));
}

QVariantMap OverviewModel::canonicalSearch() const
{
    return overviewSearch(m_search);
}

QString OverviewModel::subtitle() const
{
    // Uses the machine's local date, not the console home zone.
    const QDate today = Clock::current()->now().toLocalTime().date();
    return dates::weekdayName(today.dayOfWeek()) + QStringLiteral(", ")
           + dates::formatLongDate(today.toString(Qt::ISODate))
           + QStringLiteral(". Kondisi seluruh Lumora hari ini.");
}

bool OverviewModel::dimmed() const
{
    // True while an older answer is shown and the current stats query has no data.
    return !m_shown.isEmpty() && !m_stats.hasData();
}

QVariantList OverviewModel::figures() const
{
    QVariantList out;
    const QJsonObject stats = shown();
    const auto card = [&](const QString& key, const QString& label, const QString& hint) {
        // A missing kpi gives 0 for both value and previous.
        const QJsonObject k = kpi(stats, key);
        const double value = k.value(QLatin1String("value")).toDouble();
        // changeBadge compares this range's value with the range before.
        const ChangeBadge badge = changeBadge(value, k.value(QLatin1String("previous")).toDouble());
        QVariantList trend;
        // One trend point per day in series; a day without this key adds 0.
        for (const QJsonValue& day : stats.value(QLatin1String("series")).toArray())
            trend.append(day.toObject().value(key).toDouble());
        return QVariantMap{
            {QStringLiteral("key"), key},
            {QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("hint"), hint},
            {QStringLiteral("badgeText"), badge.text},
            {QStringLiteral("badgeTone"), badge.tone},
            {QStringLiteral("trend"), trend},
            {QStringLiteral("series"), seriesKeys().contains(key)},
            {QStringLiteral("selected"), m_selection.contains(key)},
            {QStringLiteral("tone"), seriesTone(key)},
            {QStringLiteral("valueText"), compactFigure(value)},
        };
    };
    // The active-organizations card comes first with its hint; the series cards follow in
    // seriesKeys order without hints.
    out.append(card(QStringLiteral("activeOrganizations"), QStringLiteral("Usaha aktif"),
                    QStringLiteral("Ada absen, pekerjaan, atau transaksi di rentang ini.")));
    for (const QString& key : seriesKeys())
        out.append(card(key, seriesLabel(key), {}));
    return out;
}

QVariantList OverviewModel::series() const
{
    const QJsonArray days = shown().value(QLatin1String("series")).toArray();
    QVariantList out;
    for (const QString& key : seriesKeys()) {
        QVariantList values;
        // Example: day values 3, 0 and 5 give a total of 8.
        double total = 0;
        for (const QJsonValue& day : days) {
            const double v = day.toObject().value(key).toDouble();
            values.append(v);
            total += v;
        }
        out.append(QVariantMap{{QStringLiteral("key"), key},
                               {QStringLiteral("label"), seriesLabel(key)},
                               {QStringLiteral("total"), total},
                               {QStringLiteral("totalText"), compactFigure(total)},
                               {QStringLiteral("selected"), m_selection.contains(key)},
                               {QStringLiteral("tone"), seriesTone(key)},
                               {QStringLiteral("values"), values}});
    }
    return out;
}

QStringList OverviewModel::days() const
{
    QStringList out;
    for (const QJsonValue& day : shown().value(QLatin1String("series")).toArray())
        out << day.toObject().value(QLatin1String("date")).toString();
    return out;
}

bool OverviewModel::chartEmpty() const
{
    // True when every selected series is 0 on every day, and also when there are no days.
    for (const QJsonValue& day : shown().value(QLatin1String("series")).toArray()) {
        for (const QString& key : m_selection) {
            if (day.toObject().value(key).toDouble() != 0)
                return false;
        }
    }
    return true;
}

QString OverviewModel::chartSubtitle() const
{
    // The shown answer's own range, falling back to the current range when absent, so a dimmed
    // older answer keeps its own day count.
    const int days = shown().value(QLatin1String("range")).toInt(range());
    return QStringLiteral("Jumlah per hari, ") + QString::number(days) + QStringLiteral(" hari terakhir.");
}

QVariantList OverviewModel::attention() const
{
    return orderedAttention(shown().value(QLatin1String("attention")).toArray());
}

int OverviewModel::openAttentionCount() const
{
    // Counts only the entries openAttention keeps.
    return int(openAttention(shown().value(QLatin1String("attention")).toArray()).size());
}

QVariantList OverviewModel::recentActivity() const
{
    QVariantList out;
    const QDateTime now = Clock::current()->now();
    for (const QJsonValue& entry : shown().value(QLatin1String("recentActivity")).toArray())
        out.append(activityRow(entry.toObject(), now, QTimeZone::systemTimeZone()));
    return out;
}

void OverviewModel::setMixMode(const QString& mode)
{
    // Any mode other than plans or segments is ignored, as is setting the same mode again.
    if ((mode != u"plans" && mode != u"segments") || mode == m_mixMode)
        return;
    m_mixMode = mode;
    // mix and mixTotal notify through statsChanged as well.
    emit statsChanged();
}

QVariantList OverviewModel::mix() const
{
    const bool plans = m_mixMode == u"plans";
    // The mode doubles as the key into the answer's mix object.
    return mixItems(shown().value(QLatin1String("mix")).toObject().value(m_mixMode).toArray(), plans);
}

int OverviewModel::mixTotal() const
{
    int total = 0;
    // Rebuilds mix and sums each item's count.
    for (const QVariant& item : mix())
        total += item.toMap().value(QStringLiteral("count")).toInt();
    return total;
}

QVariantList OverviewModel::newest() const
{
    QList<QJsonObject> orgs;
    for (const QJsonValue& org : m_organizations.json().toObject().value(QLatin1String("organizations")).toArray())
        orgs.append(org.toObject());
    const auto createdOf = [](const QJsonObject& o) {
        const auto at = dates::parseInstant(o.value(QLatin1String("createdAt")).toString());
        // An absent or unparseable createdAt counts as 0, so such organizations sort after every
        // dated one.
        return at ? at->toMSecsSinceEpoch() : qint64(0);
    };
    // Stable, so equal creation times keep the query's order.
    std::stable_sort(orgs.begin(), orgs.end(),
                     [&](const QJsonObject& a, const QJsonObject& b) { return createdOf(a) > createdOf(b); });
    QVariantList out;
    // mid copes with fewer than five organizations.
    for (const QJsonObject& org : orgs.mid(0, kNewestCount)) {
        const QString id = org.value(QLatin1String("id")).toString();
        const QString zone = org.value(QLatin1String("timezone")).toString();
        // The creation day is taken in the organization's own normalized zone, unlike creationDay,
        // which uses the console home zone; when it cannot be read the subtitle shows "—".
        const QString created =
            dates::localDateOf(org.value(QLatin1String("createdAt")).toString(), dates::normalizeZone(zone))
                .value_or(QString());
        const double used = org.value(QLatin1String("usage")).toObject().value(QLatin1String("employees")).toDouble();
        const double limit = org.value(QLatin1String("employeeLimit")).toDouble();
        // The meter compares employee usage with the employee limit; isActive defaults to true
        // when absent.
        out.append(QVariantMap{
            {QStringLiteral("id"), id},
            {QStringLiteral("name"), org.value(QLatin1String("name")).toString()},
            {QStringLiteral("address"), organizationAddress(id)},
            {QStringLiteral("subtitle"), planLabel(org.value(QLatin1String("plan")).toString())
                                             + QStringLiteral(" · ")
                                             + (created.isEmpty() ? QStringLiteral("—") : dates::formatDate(created))},
            {QStringLiteral("used"), used},
            {QStringLiteral("limit"), limit},
            {QStringLiteral("percent"), meterPercent(used, limit)},
            {QStringLiteral("level"), levelKey(meterLevel(used, limit))},
            {QStringLiteral("active"), org.value(QLatin1String("isActive")).toBool(true)},
        });
    }
    return out;
}

bool OverviewModel::newestLoading() const
{
    // Loading means neither data nor a failure yet.
    return !m_organizations.hasData() && !m_organizations.failed();
}

bool OverviewModel::newestFailed() const
{
    // Failed only when there is nothing to show; a failed refetch over earlier data keeps the
    // list.
    return m_organizations.failed() && !m_organizations.hasData();
}

QString OverviewModel::refreshText() const
{
    // Relative time since m_stats last loaded, measured against now.
    return refreshPillText(loadedAt(m_stats), Clock::current()->now());
}

bool OverviewModel::refreshing() const
{
    return m_stats.fetching() || m_organizations.fetching();
}

void OverviewModel::toggleSeries(const QString& key)
{
    // Calls the free console::toggleSeries, which returns the new selection; an unchanged result,
    // as when removing the last series, emits nothing.
    const QStringList next = console::toggleSeries(m_selection, key);
    if (next == m_selection)
        return;
    m_selection = next;
    emit statsChanged();
}

void OverviewModel::refresh()
{
    // Refetches both queries; retryOrganizations refetches only the organization list.
    m_stats.refetch();
    m_organizations.refetch();
}

void OverviewModel::retryOrganizations()
{
    m_organizations.refetch();
}

} // namespace lumora::console
