#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QString>
#include <QTimeZone>
#include <QVariantMap>

// How the console's own log reads: the sentence of each entry, where its
// target leads, the details worth showing, the day groups and the export.
namespace lumora::console {

// The action filter's groups: "organization.", "user.", "announcement.",
// "owner."; anything else means no filter.
const QStringList& activityGroups();
// The address state of the activity page: a known group and the trimmed
// search text (at most 80 characters); anything else is dropped.
QVariantMap activitySearch(const QVariantMap& search);

QString actionLabel(const QString& action);       // the key itself when unknown
QString targetTypeLabel(const QString& type);     // the type itself when unknown
// "danger" for removals and stops, "success" for additions and sends,
// "primary" otherwise.
QString actionTone(const QString& action);
QString targetIcon(const QString& type);

QString actorName(const QJsonObject& entry);
QString targetText(const QJsonObject& entry); // targetLabel, else targetId, else ""
// The address the target links to; empty when it has none (a deleted
// organization or account, a withdrawn announcement, no id).
QString targetAddress(const QJsonObject& entry);
// The target no longer exists: drawn struck through.
bool targetGone(const QJsonObject& entry);

struct DetailChip
{
    QString label; // "Paket", "Alasan", …; empty for a plain chip
    QString from;  // set for a change
    QString to;
    QString text;  // the chip as one line of text
};
QList<DetailChip> detailChips(const QJsonObject& entry);

// "Hari ini", "Kemarin", else "Kamis, 5 November 2026".
QString dayHeading(const QDate& day, const QDate& today);

// What one entry shows: {id, actor, action, target, targetAddress, gone,
// tone, icon, time, tooltip, typeLabel, actorEmail (only when it differs
// from the name), chips [{label, from, to, text}]}.
QVariantMap activityRow(const QJsonObject& entry, const QDateTime& now, const QTimeZone& zone);

// Rows under day headings: [{heading, count, entries: [row…]}] in the order
// the entries came (newest first).
QVariantList groupActivity(const QJsonArray& entries, const QDateTime& now, const QTimeZone& zone);

QStringList activityCsvHeader();
QByteArray activityCsv(const QJsonArray& entries);
QString activityFileName(const QDate& today); // "aktivitas-konsol-2026-12-16.csv"

} // namespace lumora::console
