#pragma once

#include "core/query_key.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

// Cache keys and paths of the account pages and the operators list.
namespace lumora::console {

inline const QString kOwnersRoot = QStringLiteral("platform-owners");
inline const QString kBootstrapAddress = QStringLiteral("/platform/bootstrap");
inline constexpr int kUserHistoryPageSize = 20;

// ["platform-users", "list", text]: the accounts matching text (all for
// none), newest registrations first.
QuerySpec userListQuery(const QString& search);
// ["platform-users", id]
QuerySpec userQuery(const QString& userId);
// ["platform-users", id, "sessions"]
QuerySpec userSessionsQuery(const QString& userId);
// The console log's entries about one account, twenty a page: the key and
// query of the activity family, for a CursorPager.
QStringList userHistoryKey(const QString& userId);
QVariantMap userHistoryParams(const QString& userId);
QString userHistoryPath();
// ["platform-owners"]
QuerySpec ownersQuery();

QString userPath(const QString& userId, const QString& tail = {});
QString userSessionPath(const QString& userId, const QString& sessionId);
QString ownersPath(const QString& userId = {});
QString bootstrapPath();

// An action on an account can change every account list, its detail, the
// console's figures and its log.
QList<QueryKey> keysAfterUserChange();
// Adding or removing an operator changes the operators list, the figures
// and the accounts' kinds.
QList<QueryKey> keysAfterOwnerChange();

} // namespace lumora::console
