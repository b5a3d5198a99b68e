#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QString>
#include <QVariantList>

// The inbox's presentation: which day group a message sits in, the age shown
// beside it, and which links are followed. Free functions over the service's
// JSON; `now` is passed in so the rules never read a clock of their own.
namespace lumora::notifications {

enum class DayGroup { Today, Yesterday, Earlier };

// By the device's local calendar; an unreadable time is Earlier.
DayGroup dayGroupOf(const QString& createdAt, const QDateTime& now);
QString dayGroupLabel(DayGroup group); // "Hari ini", "Kemarin", "Sebelumnya"

// "Baru saja", "N mnt lalu", "N jam lalu", "Kemarin", else "5 Agu"; "" when
// the time cannot be read. A time in the future counts as now.
QString relativeTime(const QString& createdAt, const QDateTime& now);

// Only an in-app path is followed: one leading "/", never "//" or a scheme.
bool isFollowableLink(const QString& link);

// [{label, rows: [{id, title, body, link, unread, time, accessibleTitle}]}]:
// the non-empty groups in their fixed order, each in the answer's order.
QVariantList groupedRows(const QJsonArray& notifications, const QDateTime& now);

inline const QString kLoadFailedText = QStringLiteral("Gagal memuat notifikasi.");
inline const QString kEmptyText = QStringLiteral("Belum ada notifikasi.");

} // namespace lumora::notifications
