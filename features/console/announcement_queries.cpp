/*
 * Builds the cache keys, request paths and invalidation list for the announcements page.
 */
#include "features/console/announcement_queries.h"

#include "core/api_client.h"
#include "core/api_url.h"
#include "features/console/console_queries.h"

namespace lumora::console {

QuerySpec announcementsQuery()
{
    return QuerySpec::get({kAnnouncementsRoot}, announcementsPath());
}

QuerySpec announcementCountQuery(const QString& requestText, const QJsonObject& request)
{
    QuerySpec query;
    // The request text is part of the key, so each distinct audience and organization set is
    // counted and cached on its own. Its result goes stale after kAnnouncementCountStaleMs instead
    // of the default.
    query.key = {kAnnouncementsRoot, QStringLiteral("preview"), requestText};
    query.options = defaultQueryOptions(query.key);
    query.options.staleMs = kAnnouncementCountStaleMs;
    const QString path = announcementsPath() + QStringLiteral("/preview");
    // The lambda captures the request by value, so later edits to the draft do not change this
    // query's body.
    query.fetch = QueryFetch::call([path, request](ApiClient& api, QObject* context, auto done) {
        RequestOptions options;
        options.method = "POST";
        options.body = RequestBody::json(request);
        api.apiJson(path, options, context, done);
    });
    return query;
}

QString announcementsPath(const QString& id)
{
    QString path = QStringLiteral("/api/platform/announcements");
    // The id is encoded with pathSegment before it is appended.
    if (!id.isEmpty())
        path += u'/' + pathSegment(id);
    return path;
}

QList<QueryKey> keysAfterAnnouncementChange()
{
    return {{kAnnouncementsRoot}, {kActivityRoot}, {kStatsRoot}};
}

} // namespace lumora::console
