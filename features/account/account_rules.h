#pragma once

#include "core/current_user.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

// The account's own rules over the service's answers: who may remove his own
// login, the assistant tokens' names, limit and list, the addresses shown.
// No QML, no network.
namespace lumora::account {

inline const QString kDeleteWord = QStringLiteral("HAPUS");
inline const QString kDefaultTokenName = QStringLiteral("Claude Code");
inline constexpr int kTokenLimit = 5;
inline constexpr int kMinTokenName = 2;
inline constexpr int kMaxTokenName = 40;
inline constexpr int kMaxDisplayName = 80;

// Owners (the admin role) are the only ones offered to remove their login.
bool isOwner(const CurrentUser& user);
bool deleteConfirmed(const QString& typed);

// The name a token is created with: the trimmed field, or the placeholder
// name when it is empty.
QString tokenNameOf(const QString& typed);
bool tokenNameAccepted(const QString& typed);

// Tokens not revoked, in the order of the answer.
QJsonArray activeTokens(const QJsonValue& answer);
QString tokenCountText(int active);

// When a token was last used, relative to now: "Baru saja", minutes, hours,
// "Kemarin", else the day and short month in the zone. Empty when the
// instant cannot be read.
QString relativeTime(const QString& instant, const QDateTime& now, const QString& zone);
QString lastUseText(const QJsonValue& lastUsedAt, const QDateTime& now, const QString& zone);

// The assistant endpoint: the configured API base with /mcp, or the built-in
// default address when no http(s) base is configured.
QString assistantAddress(const QString& baseUrl, const QString& builtInBase);
QString withoutScheme(const QString& address);

// A public page of the service under the configured base ("" without one).
QString webAddress(const QString& baseUrl, const QString& path);

// Where the privacy page's back button goes.
QString privacyBackAddress(const QString& from, bool signedIn);

struct PrivacySection
{
    QString title;
    QString text;
};
const QList<PrivacySection>& privacySections();

// "Role · Branch", leaving out what is unknown.
QString joinedLine(const QString& first, const QString& second);

} // namespace lumora::account
