#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QVariantList>

#include <optional>

// How the service's health reads: ratings of the two latencies, the overall
// state, the tables and the migrations.
namespace lumora::console {

enum class Rating { Good, Slow, Bad };
QString ratingTone(Rating rating); // "success", "warning", "danger"

// Database: good below 50 ms, bad from 250. Round trip: good below 800 ms,
// bad from 2 500. Anything that is not a number is bad.
Rating databaseRating(const QJsonValue& ms);
Rating roundTripRating(const QJsonValue& ms);

enum class Health { Checking, Healthy, Slow, Down };
// failed: the last call failed; answered: an answer has come.
Health overallHealth(bool failed, bool answered, const QJsonValue& dbMs, const QJsonValue& roundTripMs);
QString healthKey(Health health);   // "checking", "healthy", "slow", "down"
QString healthLabel(Health health); // "Memeriksa…", "Semua layanan berjalan", …
QString healthTone(Health health);

QString environmentLabel(const QString& environment); // "Produksi" or "Pengembangan"
QString environmentTone(const QString& environment);

QString tableLabel(const QString& name);
// Width of a table's bar against the largest: whole percent, at least 2,
// 0 when either is 0.
int tableBarPercent(qint64 rows, qint64 largest);
// [{name, label, rows, percent}] most rows first, ties in the given order.
QVariantList tableRows(const QJsonArray& tables);
qint64 totalRows(const QJsonArray& tables);

struct MigrationName
{
    QString number; // empty when the name has none
    QString title;
};
// "0007_add-notes.sql" -> 0007, "Add notes"; any other name whole.
MigrationName migrationName(const QString& name);
// "YYYY-MM-DD HH:MM:SS[.fff]" is UTC; other forms as they are; empty when
// it cannot be read.
QString migrationInstant(const QString& appliedAt);

// At most this many round trips are kept for the small chart.
inline constexpr int kRoundTripHistory = 20;

} // namespace lumora::console
