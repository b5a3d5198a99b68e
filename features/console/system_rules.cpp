/*
 * Turns the service's status answer into display values. Both latencies are rated against fixed
 * thresholds by one shared helper. The two ratings feed the overall health, and each rating or
 * health maps to a tone key, with health also mapped to a key and a label. Table counts become
 * rows sorted by size, each with a bar width relative to the largest table. Migration names are
 * split into number and title, and their timestamps are normalized. Every function is free and
 * keeps no state, apart from the static lookup table and regexes that are built once on first use.
 */
#include "features/console/system_rules.h"

#include "ui/common/dates.h"

#include <QHash>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lumora::console {

namespace {

// Three-way banding shared by both latency ratings. The thresholds are inclusive lower bounds:
// with slowFrom 50 and badFrom 250, 49 is Good, 50 is Slow and 250 is Bad.
Rating rate(const QJsonValue& ms, double slowFrom, double badFrom)
{
    // A missing, null, non-numeric or non-finite value counts as Bad, so an absent measurement is
    // enough to demote the overall health to Slow.
    if (!ms.isDouble() || !std::isfinite(ms.toDouble()))
        return Rating::Bad;
    const double value = ms.toDouble();
    if (value >= badFrom)
        return Rating::Bad;
    return value >= slowFrom ? Rating::Slow : Rating::Good;
}

} // namespace

// Good falls through the switch to the same "success" value that is returned after it.
QString ratingTone(Rating rating)
{
    switch (rating) {
    case Rating::Bad: return QStringLiteral("danger");
    case Rating::Slow: return QStringLiteral("warning");
    case Rating::Good: break;
    }
    return QStringLiteral("success");
}

Rating databaseRating(const QJsonValue& ms)
{
    return rate(ms, 50, 250);
}

Rating roundTripRating(const QJsonValue& ms)
{
    return rate(ms, 800, 2500);
}

// The order of checks decides the result: a failure beats everything, then a missing answer, then
// the latencies. Only a Bad rating demotes; two Slow ratings still give Healthy. Example: database
// 120 ms (Slow) with round trip 900 ms (Slow) is Healthy, while a round trip of 2600 ms is Slow.
Health overallHealth(bool failed, bool answered, const QJsonValue& dbMs, const QJsonValue& roundTripMs)
{
    if (failed)
        return Health::Down;
    if (!answered)
        return Health::Checking;
    if (databaseRating(dbMs) == Rating::Bad || roundTripRating(roundTripMs) == Rating::Bad)
        return Health::Slow;
    return Health::Healthy;
}

QString healthKey(Health health)
{
    switch (health) {
    case Health::Checking: return QStringLiteral("checking");
    case Health::Slow: return QStringLiteral("slow");
    case Health::Down: return QStringLiteral("down");
    case Health::Healthy: break;
    }
    return QStringLiteral("healthy");
}

QString healthLabel(Health health)
{
    switch (health) {
    case Health::Checking: return QStringLiteral("Memeriksa…");
    case Health::Slow: return QStringLiteral("Respons lambat");
    case Health::Down: return QStringLiteral("API tidak terjangkau");
    case Health::Healthy: break;
    }
    return QStringLiteral("Semua layanan berjalan");
}

QString healthTone(Health health)
{
    switch (health) {
    case Health::Checking: return QStringLiteral("neutral");
    case Health::Slow: return QStringLiteral("warning");
    case Health::Down: return QStringLiteral("danger");
    case Health::Healthy: break;
    }
    return QStringLiteral("success");
}

// Only the exact string "production" counts; empty or any other value reads as development.
QString environmentLabel(const QString& environment)
{
    return environment == u"production" ? QStringLiteral("Produksi") : QStringLiteral("Pengembangan");
}

QString environmentTone(const QString& environment)
{
    return environment == u"production" ? QStringLiteral("success") : QStringLiteral("warning");
}

QString tableLabel(const QString& name)
{
    // The service names some tables in the plural; both spellings read the same.
    static const QHash<QString, QString> labels = {
        {QStringLiteral("organizations"), QStringLiteral("Usaha")},
        {QStringLiteral("user"), QStringLiteral("Login")},
        {QStringLiteral("users"), QStringLiteral("Login")},
        {QStringLiteral("session"), QStringLiteral("Sesi")},
        {QStringLiteral("sessions"), QStringLiteral("Sesi")},
        {QStringLiteral("employees"), QStringLiteral("Karyawan")},
        {QStringLiteral("attendance_records"), QStringLiteral("Absensi")},
        {QStringLiteral("jobs"), QStringLiteral("Pekerjaan")},
        {QStringLiteral("cash_advances"), QStringLiteral("Kasbon")},
        {QStringLiteral("business_transactions"), QStringLiteral("Transaksi toko")},
        {QStringLiteral("transactions"), QStringLiteral("Transaksi toko")},
        {QStringLiteral("payroll_periods"), QStringLiteral("Periode gaji")},
        {QStringLiteral("notifications"), QStringLiteral("Notifikasi")},
        {QStringLiteral("audit_logs"), QStringLiteral("Log usaha")},
        {QStringLiteral("platform_audit_logs"), QStringLiteral("Log konsol")},
    };
    // Names missing from the table are shown as they are.
    return labels.value(name, name);
}

// Example: 3 rows against a largest of 1000 gives 0.3, which rounds to 0 and is lifted to 2, so a
// non-empty table always shows a sliver; 500 of 1000 gives 50.
int tableBarPercent(qint64 rows, qint64 largest)
{
    if (rows <= 0 || largest <= 0)
        return 0;
    return qMax(2, int(std::lround(double(rows) / double(largest) * 100.0)));
}

qint64 totalRows(const QJsonArray& tables)
{
    qint64 total = 0;
    for (const QJsonValue& table : tables)
        total += qMax<qint64>(0, table.toObject().value(QLatin1String("rows")).toInteger());
    return total;
}

// Non-object entries become empty objects, giving an empty name and 0 rows. stable_sort keeps
// equal counts in their input order, and after the descending sort the first entry holds the
// largest count.
QVariantList tableRows(const QJsonArray& tables)
{
    QList<QJsonObject> sorted;
    for (const QJsonValue& table : tables)
        sorted.append(table.toObject());
    const auto rowsOf = [](const QJsonObject& t) { return t.value(QLatin1String("rows")).toInteger(); };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const QJsonObject& a, const QJsonObject& b) { return rowsOf(a) > rowsOf(b); });
    // For an empty array, largest stays 0 and the loop below adds nothing.
    const qint64 largest = sorted.isEmpty() ? 0 : rowsOf(sorted.front());
    QVariantList out;
    for (const QJsonObject& table : sorted) {
        const QString name = table.value(QLatin1String("name")).toString();
        out.append(QVariantMap{{QStringLiteral("name"), name},
                               {QStringLiteral("label"), tableLabel(name)},
                               {QStringLiteral("rows"), rowsOf(table)},
                               {QStringLiteral("percent"), tableBarPercent(rowsOf(table), largest)}});
    }
    return out;
}

MigrationName migrationName(const QString& name)
{
    // The number is the run of leading digits. The lazy title capture lets an optional ".sql"
    // suffix, in any case, stay out of the title. Example: "0007_add-notes.sql" gives "0007" and
    // "add-notes", which becomes "Add notes". A name like "notes.sql" does not match and is
    // returned whole with an empty number.
    static const QRegularExpression shape(QStringLiteral("^(\\d+)[_-](.+?)(\\.sql)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = shape.match(name);
    if (!match.hasMatch())
        return {{}, name};
    QString title = match.captured(2);
    // A title made only of separators, as in "0001__", becomes empty after trimming, hence the
    // guard before capitalizing.
    title.replace(u'_', u' ').replace(u'-', u' ');
    title = title.trimmed();
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    return {match.captured(1), title};
}

QString migrationInstant(const QString& appliedAt)
{
    // A zone-less "date time[.fraction]" stamp is rewritten to ISO form with a "T" and a trailing
    // "Z", so it is read as UTC. Any other text passes through unchanged. The result is kept only
    // when dates::parseInstant accepts it; otherwise an empty string is returned.
    const QString text = appliedAt.trimmed();
    static const QRegularExpression sqlForm(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}) (\\d{2}:\\d{2}:\\d{2})(\\.\\d+)?$"));
    const QRegularExpressionMatch match = sqlForm.match(text);
    const QString iso = match.hasMatch()
                            ? match.captured(1) + u'T' + match.captured(2) + match.captured(3) + u'Z'
                            : text;
    return dates::parseInstant(iso) ? iso : QString();
}

} // namespace lumora::console
