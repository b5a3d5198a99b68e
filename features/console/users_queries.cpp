/*
 * Builds the cache keys and service paths for the account pages and the operators list. Every path
 * starts with the /api/platform prefix, and each key starts with the users, owners or activity
 * root, so whole families can be invalidated together.
 */
#include "features/console/users_queries.h"

#include "core/api_url.h"
#include "features/console/console_queries.h"

namespace lumora::console {

namespace {

const QString kApi = QStringLiteral("/api/platform");

QVariantMap historyFilter(const QString& userId)
{
    return {{QStringLiteral("target"), QStringLiteral("user")}, {QStringLiteral("targetId"), userId}};
}

} // namespace

QuerySpec userListQuery(const QString& search)
{
    QueryParams params;
    // q is sent only for a non-empty search, but the search text, empty included, is always part
    // of the cache key, so each search is cached apart from the full list.
    if (!search.isEmpty())
        params.append({QStringLiteral("q"), search});
    return QuerySpec::get({kUsersRoot, QStringLiteral("list"), search}, kApi + QStringLiteral("/users"),
                          params);
}

QuerySpec userQuery(const QString& userId)
{
    return QuerySpec::get({kUsersRoot, userId}, userPath(userId));
}

QuerySpec userSessionsQuery(const QString& userId)
{
    return QuerySpec::get({kUsersRoot, userId, QStringLiteral("sessions")},
                          userPath(userId, QStringLiteral("sessions")));
}

QStringList userHistoryKey(const QString& userId)
{
    return activityKey(historyFilter(userId));
}

QVariantMap userHistoryParams(const QString& userId)
{
    return activityParams(historyFilter(userId), kUserHistoryPageSize);
}

QString userHistoryPath()
{
    return activityPath();
}

QuerySpec ownersQuery()
{
    return QuerySpec::get({kOwnersRoot}, ownersPath());
}

QString userPath(const QString& userId, const QString& tail)
{
    // With a tail the path becomes the prefix, /users/, the id passed through pathSegment, a slash
    // and the tail; userSessionPath uses this with a sessions/ tail.
    QString path = kApi + QStringLiteral("/users/") + pathSegment(userId);
    if (!tail.isEmpty())
        path += u'/' + tail;
    return path;
}

QString userSessionPath(const QString& userId, const QString& sessionId)
{
    return userPath(userId, QStringLiteral("sessions/") + pathSegment(sessionId));
}

QString ownersPath(const QString& userId)
{
    QString path = kApi + QStringLiteral("/owners");
    // An empty id gives the path of the whole operators list; a non-empty id addresses one
    // operator.
    if (!userId.isEmpty())
        path += u'/' + pathSegment(userId);
    return path;
}

QString bootstrapPath()
{
    return kApi + QStringLiteral("/bootstrap");
}

QList<QueryKey> keysAfterUserChange()
{
    return {{kUsersRoot}, {QStringLiteral("platform-overview")}, {kActivityRoot}, {kStatsRoot}};
}

QList<QueryKey> keysAfterOwnerChange()
{
    return {{kOwnersRoot}, {kStatsRoot}, {kUsersRoot}};
}

} // namespace lumora::console
