#pragma once

#include "core/query_key.h"

#include <QList>
#include <QString>

// The account's cache keys, API paths and addresses.
namespace lumora::account {

inline const QString kProfileAddress = QStringLiteral("/profile");
inline const QString kAssistantAddress = QStringLiteral("/asisten-ai");

QuerySpec tokensQuery();
QString tokenPath(const QString& id);
QString tokensPath();

inline const QString kMePath = QStringLiteral("/api/me");
inline const QString kAvatarPath = QStringLiteral("/api/me/avatar");
inline const QString kDeletePath = QStringLiteral("/api/me/delete");

// The photo's key: every entry under it goes after a new photo.
QueryKey avatarKey();
// After a new photo: the photo itself and the team list that shows it.
QList<QueryKey> keysAfterPhoto();

} // namespace lumora::account
