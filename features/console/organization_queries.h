#pragma once

#include "core/query_key.h"

namespace lumora {
class QueryCache;
}

// One organization's cache entries under ["platform-organizations", id, …],
// their paths, and what a change to an organization refreshes.
namespace lumora::console {

QString organizationPath(const QString& id);

// ["platform-organizations", id]: the organization as in the list.
QuerySpec organizationQuery(const QString& id);
// [… id, "insights"]: figures, the 30-day series, roles and branches.
QuerySpec organizationInsightsQuery(const QString& id);
// [… id, "members"].
QuerySpec organizationMembersQuery(const QString& id);
// [… id, "notes"]: the internal notes; every note call answers the list.
QuerySpec organizationNotesQuery(const QString& id);
QueryKey organizationNotesKey(const QString& id);
// [… id, "storage"]: counted only when asked.
QuerySpec organizationStorageQuery(const QString& id);
// [… id, "activity", cursor]: one page of the organization's own log.
QuerySpec organizationActivityQuery(const QString& id, const QString& cursor);

// Fresh for a minute; storage never goes stale and is not retried.
void organizationCacheOptions(const QueryKey& key, QueryOptions& options);

enum class OrganizationChange { Terms, Suspension, Deletion };

// After any change: the list, the overview and the console log; the
// organization's own entries; its members and every account list when who
// may sign in changed; a deleted one's detail leaves the cache.
void refreshAfterOrganizationChange(QueryCache& cache, const QString& id, OrganizationChange change);

} // namespace lumora::console
