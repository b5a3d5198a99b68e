/*
 * Builds the account's API paths and cache keys; one token's path is the list path plus its id as
 * a single path segment.
 */
#include "features/account/account_queries.h"

#include "core/api_url.h"

namespace lumora::account {

QString tokensPath()
{
    return QStringLiteral("/api/mcp/tokens");
}

QuerySpec tokensQuery()
{
    return QuerySpec::get({QStringLiteral("mcp-tokens")}, tokensPath());
}

QString tokenPath(const QString& id)
{
    return tokensPath() + u'/' + pathSegment(id);
}

QueryKey avatarKey()
{
    return {QStringLiteral("me"), QStringLiteral("avatar")};
}

QList<QueryKey> keysAfterPhoto()
{
    return {avatarKey(), {QStringLiteral("employees")}};
}

} // namespace lumora::account
