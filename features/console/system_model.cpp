/*
 * Polls the service's status while a core exists, using m_refresh every kSystemIntervalMs. Each
 * change of the observer first records the answer's round trip, once per new cache stamp, in a
 * bounded history, and then notifies every property. m_clock re-emits clockChanged every five
 * seconds so relative times and the refresh pill keep moving between answers. Every property is
 * worked out on read from the latest answer, with "—" or "neutral" standing in where a value is
 * missing or no data has arrived.
 */
#include "features/console/system_model.h"

#include "core/clock.h"
#include "core/query_cache.h"
#include "features/console/console_queries.h"
#include "features/console/console_rules.h"
#include "features/console/refresh_pill.h"
#include "features/console/system_rules.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <cmath>

namespace lumora::console {

namespace {

QString millisecondsText(const QJsonValue& ms)
{
    // A value that is not a number, or is not finite, shows as "—". Otherwise it is rounded to the
    // nearest millisecond, so 12.6 shows as "12.6 → 13 ms".
    if (!ms.isDouble() || !std::isfinite(ms.toDouble()))
        return QStringLiteral("—");
    return QString::number(std::lround(ms.toDouble())) + QStringLiteral(" ms");
}

} // namespace

SystemModel::SystemModel(QObject* parent) : ScreenModel(parent)
{
    // Both signals are emitted because migrations and refreshText only notify on clockChanged.
    connect(&m_query, &QueryObserver::changed, this, [this] {
        noteAnswer();
        emit systemChanged();
        emit clockChanged();
    });
    // Parented so a test can find it and run it without waiting.
    m_refresh.setParent(this);
    m_refresh.setObjectName(QStringLiteral("systemRefresh"));
    m_refresh.setInterval(kSystemIntervalMs);
    connect(&m_refresh, &QTimer::timeout, this, &SystemModel::refresh);
    // The clock timer starts at once and runs whether or not a user is set.
    m_clock.setInterval(5'000);
    connect(&m_clock, &QTimer::timeout, this, &SystemModel::clockChanged);
    m_clock.start();
    setLoadQuery(&m_query, QStringLiteral("Gagal memuat status sistem."));
    setCore(ClientCore::instance());
}

void SystemModel::onUserChanged()
{
    // The refresh timer runs only with a core, so no polling happens without one.
    observe(m_query, core() ? systemTimedQuery() : QuerySpec());
    if (core())
        m_refresh.start();
    else
        m_refresh.stop();
}

void SystemModel::refresh()
{
    m_query.refetch();
}

QJsonObject SystemModel::answer() const
{
    return m_query.json().toObject();
}

void SystemModel::noteAnswer()
{
    // Without data or a cache there is no stamp to compare, so nothing is recorded.
    if (!m_query.hasData() || !cache())
        return;
    const qint64 stamp = cache()->state(m_query.key()).updatedAt;
    // changed can fire with no new answer, for example when only the fetching state changes.
    // Comparing stamps keeps the same round trip from being recorded twice.
    if (stamp == m_lastStamp)
        return;
    m_lastStamp = stamp;
    const QJsonValue trip = answer().value(QLatin1String("roundTripMs"));
    // The stamp is already saved, so an answer without a numeric roundTripMs is not looked at
    // again.
    if (!trip.isDouble())
        return;
    m_roundTrips.append(trip.toDouble());
    // The oldest entries are dropped first, keeping at most kRoundTripHistory, oldest first.
    while (m_roundTrips.size() > kRoundTripHistory)
        m_roundTrips.removeFirst();
}

QString SystemModel::health() const
{
    const QJsonObject a = answer();
    // health, healthLabel and healthTone each recompute overallHealth from the same four inputs,
    // so they always agree.
    return healthKey(overallHealth(m_query.failed(), m_query.hasData(), a.value(QLatin1String("dbLatencyMs")),
                                   a.value(QLatin1String("roundTripMs"))));
}

QString SystemModel::healthLabel() const
{
    const QJsonObject a = answer();
    return console::healthLabel(overallHealth(m_query.failed(), m_query.hasData(),
                                              a.value(QLatin1String("dbLatencyMs")),
                                              a.value(QLatin1String("roundTripMs"))));
}

QString SystemModel::healthTone() const
{
    const QJsonObject a = answer();
    return console::healthTone(overallHealth(m_query.failed(), m_query.hasData(),
                                             a.value(QLatin1String("dbLatencyMs")),
                                             a.value(QLatin1String("roundTripMs"))));
}

QString SystemModel::serviceName() const
{
    const QString name = answer().value(QLatin1String("service")).toString();
    return name.isEmpty() ? QStringLiteral("lumora-api") : name;
}

QString SystemModel::version() const
{
    const QString v = answer().value(QLatin1String("version")).toString();
    return v.isEmpty() ? QStringLiteral("—") : v;
}

QString SystemModel::environmentLabel() const
{
    // Before any data the label is "—", whatever the environment text would map to.
    return m_query.hasData() ? console::environmentLabel(answer().value(QLatin1String("environment")).toString())
                             : QStringLiteral("—");
}

QString SystemModel::environmentTone() const
{
    return m_query.hasData() ? console::environmentTone(answer().value(QLatin1String("environment")).toString())
                             : QStringLiteral("neutral");
}

QString SystemModel::databaseText() const
{
    return millisecondsText(answer().value(QLatin1String("dbLatencyMs")));
}

QString SystemModel::databaseTone() const
{
    // The tone stays neutral until data arrives, even though the text already shows "—".
    return m_query.hasData() ? ratingTone(databaseRating(answer().value(QLatin1String("dbLatencyMs"))))
                             : QStringLiteral("neutral");
}

QString SystemModel::roundTripText() const
{
    return millisecondsText(answer().value(QLatin1String("roundTripMs")));
}

QString SystemModel::roundTripTone() const
{
    return m_query.hasData() ? ratingTone(roundTripRating(answer().value(QLatin1String("roundTripMs"))))
                             : QStringLiteral("neutral");
}

QString SystemModel::serverTime() const
{
    const auto now = dates::parseInstant(answer().value(QLatin1String("now")).toString());
    if (!now)
        return QStringLiteral("—");
    // The server's instant is always shown in Asia/Jakarta time, whatever the device's own time
    // zone.
    return now->toTimeZone(QTimeZone("Asia/Jakarta")).toString(QStringLiteral("HH:mm:ss"));
}

QString SystemModel::workingDate() const
{
    const QString today = answer().value(QLatin1String("today")).toString();
    // The working date is shown exactly as sent, with "—" when it is missing.
    return QStringLiteral("Tanggal kerja ") + (today.isEmpty() ? QStringLiteral("—") : today)
           + QStringLiteral(" (WIB)");
}

QString SystemModel::activeSessions() const
{
    const QJsonValue sessions = answer().value(QLatin1String("activeSessions"));
    return sessions.isDouble() ? compactFigure(sessions.toDouble()) : QStringLiteral("—");
}

QString SystemModel::tablesSubtitle() const
{
    // The subtitle sums the rows of the tables the answer sends.
    const qint64 total = totalRows(answer().value(QLatin1String("tables")).toArray());
    return money::groupDigits(total) + QStringLiteral(" baris di tabel utama.");
}

QVariantList SystemModel::tables() const
{
    QVariantList rows = tableRows(answer().value(QLatin1String("tables")).toArray());
    for (QVariant& row : rows) {
        QVariantMap map = row.toMap();
        // rowsText is added with grouped digits, and the numeric rows value is kept for sorting or
        // percentages.
        map.insert(QStringLiteral("rowsText"), money::groupDigits(map.value(QStringLiteral("rows")).toLongLong()));
        row = map;
    }
    return rows;
}

QString SystemModel::migrationsSubtitle() const
{
    return QString::number(migrationCount()) + QStringLiteral(" migrasi terpasang. Lima yang terakhir:");
}

int SystemModel::migrationCount() const
{
    return answer().value(QLatin1String("migrationCount")).toInt();
}

QVariantList SystemModel::migrations() const
{
    QVariantList out;
    const QDateTime now = Clock::current()->now();
    // The migrations keep the order they were sent in.
    for (const QJsonValue& value : answer().value(QLatin1String("migrations")).toArray()) {
        const QJsonObject migration = value.toObject();
        const MigrationName name = migrationName(migration.value(QLatin1String("name")).toString());
        // migrationInstant gives either empty text or an instant that the line below dereferences
        // after parsing.
        const QString at = migrationInstant(migration.value(QLatin1String("appliedAt")).toString());
        QString tooltip;
        if (!at.isEmpty()) {
            // The tooltip uses the device's local time, unlike serverTime, which uses WIB.
            const QDateTime local = dates::parseInstant(at)->toLocalTime();
            tooltip = dates::formatLongDate(local.date().toString(Qt::ISODate)) + QStringLiteral(" ")
                      + local.toString(QStringLiteral("HH:mm:ss"));
        }
        out.append(QVariantMap{
            {QStringLiteral("number"), name.number},
            {QStringLiteral("title"), name.title},
            {QStringLiteral("time"), at.isEmpty() ? QStringLiteral("Waktu tidak tercatat") : relativeTime(at, now)},
            {QStringLiteral("tooltip"), tooltip},
        });
    }
    return out;
}

QString SystemModel::refreshText() const
{
    // Reads the loaded time again on every call, so each clockChanged tick gives a fresh relative
    // time.
    return refreshPillText(loadedAt(m_query), Clock::current()->now());
}

} // namespace lumora::console
