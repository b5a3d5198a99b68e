/*
 * Builds the cache keys and request paths for one organization's data, and decides which cache
 * entries each kind of change refreshes. Every key starts with the organizations root and the id;
 * keyOf optionally adds one part, so each sub-resource's key extends the detail key by one
 * element.
 */
#include "features/console/organization_queries.h"

#include "core/query_cache.h"
#include "features/console/console_queries.h"

namespace lumora::console {

namespace {

QueryKey keyOf(const QString& id, const QString& part = {})
{
    // An empty part gives the detail key [root, id]; otherwise the key is [root, id, part].
    QueryKey key{kOrganizationsRoot, id};
    if (!part.isEmpty())
        key << part;
    return key;
}

} // namespace

QString organizationPath(const QString& id)
{
    return QStringLiteral("/api/platform/organizations/") + pathSegment(id);
}

QuerySpec organizationQuery(const QString& id)
{
    return QuerySpec::get(keyOf(id), organizationPath(id));
}

QuerySpec organizationInsightsQuery(const QString& id)
{
    return QuerySpec::get(keyOf(id, QStringLiteral("insights")), organizationPath(id) + QStringLiteral("/insights"));
}

QuerySpec organizationMembersQuery(const QString& id)
{
    return QuerySpec::get(keyOf(id, QStringLiteral("members")), organizationPath(id) + QStringLiteral("/members"));
}

QueryKey organizationNotesKey(const QString& id)
{
    return keyOf(id, QStringLiteral("notes"));
}

QuerySpec organizationNotesQuery(const QString& id)
{
    return QuerySpec::get(organizationNotesKey(id), organizationPath(id) + QStringLiteral("/notes"));
}

QuerySpec organizationStorageQuery(const QString& id)
{
    return QuerySpec::get(keyOf(id, QStringLiteral("storage")), organizationPath(id) + QStringLiteral("/storage"));
}

QuerySpec organizationActivityQuery(const QString& id, const QString& cursor)
{
    QueryKey key = keyOf(id, QStringLiteral("activity"));
    QueryParams params;
    if (!cursor.isEmpty()) {
        // The cursor is appended to the key so each page is cached separately; the first page
        // sends no before parameter.
        key << cursor;
        params.append({QStringLiteral("before"), cursor});
    }
    return QuerySpec::get(key, organizationPath(id) + QStringLiteral("/activity"), params);
}

void organizationCacheOptions(const QueryKey& key, QueryOptions& options)
{
    // Element 2 is the part after the id. QList::value gives an empty string for shorter keys, so
    // the list and detail keys keep the one-minute default.
    options.staleMs = 60'000;
    // Counting every file is heavy: it runs when the operator asks, once.
    if (key.value(2) == u"storage") {
        options.staleMs = QueryOptions::Never;
        options.retries = 0;
    }
}

void refreshAfterOrganizationChange(QueryCache& cache, const QString& id, OrganizationChange change)
{
    // The list and the detail are refreshed by their exact keys: a prefix
    // would also recount storage, which is counted only on request.
    const QueryKey list{kOrganizationsRoot};
    // The list is refetched only when it is already cached.
    if (cache.contains(list))
        cache.refetch(organizationsQuery());
    cache.invalidateAll({{QStringLiteral("platform-overview")}, {kStatsRoot}, {kActivityRoot}});
    if (id.isEmpty())
        return;
    // A deletion drops the detail entry; any other change refetches it, but only if it is cached.
    if (change == OrganizationChange::Deletion) {
        cache.remove(keyOf(id));
    } else if (cache.contains(keyOf(id))) {
        cache.refetch(organizationQuery(id));
    }
    cache.invalidateAll({keyOf(id, QStringLiteral("insights")), keyOf(id, QStringLiteral("activity"))});
    // Terms changes leave the accounts and members alone; suspension and deletion invalidate both.
    if (change != OrganizationChange::Terms)
        cache.invalidateAll({{kUsersRoot}, keyOf(id, QStringLiteral("members"))});
}

} // namespace lumora::console
