#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The history screen's rules: action labels, turning the two choices into
// the list's parameters, the time shown on a row, and how an entry's
// snapshots are printed and compared.
namespace lumora::organization {

// The label of an action key, else the key itself.
QString auditActionLabel(const QString& action);
// [{value, label}]: "Semua aksi" (value ""), then the labelled actions.
QVariantList auditActionOptions();
// [{value, label}]: "7 hari", "14 hari", "30 hari", "90 hari", "Pilih tanggal" ("custom").
QVariantList auditRangeOptions();
inline const QString kDefaultAuditRange = QStringLiteral("14");
inline const QString kCustomAuditRange = QStringLiteral("custom");

struct AuditParams
{
    QVariantMap params; // from, to, action, limit
    QString error;      // set when the choice cannot be sent
};
// range "14" sends no dates (the service's own default); 7, 30 and 90 end
// today (`today`, the last answer's, else `deviceToday`) and start N-1 days
// earlier; "custom" sends both typed dates or neither.
AuditParams auditParams(const QString& range, const QString& action, const QString& from,
                        const QString& to, const QString& today, const QString& deviceToday);

// The row's time in the device's zone ("5 Agu 14:03"), preceded by the
// entry's own day and " · " when the two days differ; only that day when
// the instant cannot be read.
QString auditRowTime(const QString& createdAt, const QString& localDate);
// "5 Agu 2026", or "1 Agu 2026 – 14 Agu 2026".
QString auditRangeText(const QString& from, const QString& to);
// Two-space indented JSON, or "Tidak ada snapshot." for null.
QString snapshotText(const QJsonValue& value);
// The top-level fields whose value differs between the two snapshots, in
// the order they appear (before's fields first); empty when either is not
// an object.
QStringList changedFields(const QJsonValue& before, const QJsonValue& after);

inline const QString kAuditLoadFailedText = QStringLiteral("Gagal memuat jejak audit.");
inline const QString kAuditRangeIncompleteText =
    QStringLiteral("Isi tanggal dari dan sampai, atau kosongkan keduanya.");

} // namespace lumora::organization
