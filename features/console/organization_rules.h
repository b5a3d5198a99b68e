#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// How one organization's page reads: its tiles' badges, its members'
// filter, its storage figures and the checks of its plan and limits form.
namespace lumora::console {

// "Penuh" (danger), "Hampir penuh" (warning) or "Sisa N" (neutral).
struct MeterBadge
{
    QString text;
    QString tone;
};
MeterBadge meterBadge(int used, int limit);

// "3 bisa masuk", or "3 bisa masuk · 1 dimatikan" when some logins are off.
QString loginsText(int active, int disabled);

// A member is kept when the text is in the name or e-mail (case aside),
// the role matches (empty: any) and the login state matches ("active",
// "disabled"; empty: any).
bool memberMatches(const QJsonObject& member, const QString& text, const QString& role, const QString& login);

// "512 B", "1,5 KB", "12,0 MB", "1,25 GB".
QString byteSize(qint64 bytes);
// Whole percent of the total; 0 of nothing.
int sharePercent(qint64 part, qint64 total);

inline constexpr int kEmployeeLimitMax = 1'000'000;
inline constexpr int kBranchLimitMax = 100'000;
// Empty when the text is a whole number from 1 to max written with digits
// only; otherwise "Batas harus angka bulat, minimal 1.".
QString limitError(const QString& text, int max);

// The fields of the form that differ from the organization as stored, as
// the service takes them (limits as numbers). edited: plan,
// subscriptionStatus, segment, employeeLimit, branchLimit (limits as text).
QVariantMap changedTerms(const QJsonObject& stored, const QVariantMap& edited);

} // namespace lumora::console
