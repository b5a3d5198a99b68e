/*
 * Builds the console's query specs. Each spec pairs a cache key under a console root with a path
 * under /api/platform and its query parameters. Most are plain GETs. The timed system query
 * supplies its own fetch so that it can measure the request. The activity helpers derive both a
 * cache key and the request parameters from the same filter map.
 */
#include "features/console/console_queries.h"

#include "core/api_client.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace lumora::console {

namespace {

const QString kApi = QStringLiteral("/api/platform");

} // namespace

QuerySpec statsQuery(int range)
{
    // The range is part of the key as text, so each range is cached on its own; statsQuery(7) is
    // ["platform-stats", "7"].
    return QuerySpec::get({kStatsRoot, QString::number(range)}, kApi + QStringLiteral("/stats"),
                          {{QStringLiteral("range"), range}});
}

QuerySpec organizationsQuery()
{
    return QuerySpec::get({kOrganizationsRoot}, kApi + QStringLiteral("/organizations"));
}

QuerySpec userSearchQuery(const QString& text)
{
    // Each search text gets its own cache entry, and an empty text is an entry of its own too.
    return QuerySpec::get({kUsersRoot, QStringLiteral("search"), text}, kApi + QStringLiteral("/users"),
                          {{QStringLiteral("q"), text}});
}

QuerySpec systemPillQuery()
{
    return QuerySpec::get({kSystemRoot, QStringLiteral("pill")}, kApi + QStringLiteral("/system"));
}

QuerySpec systemTimedQuery()
{
    QuerySpec query;
    query.key = {kSystemRoot, QStringLiteral("timed")};
    query.options = defaultQueryOptions(query.key);
    const QString path = kApi + QStringLiteral("/system");
    query.fetch = QueryFetch::call([path](ApiClient& api, QObject* context, auto done) {
        // The timer is shared into the reply callback, so it is still alive when the answer
        // arrives, and elapsed() is read at that point.
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        api.apiJson(path, RequestOptions(), context, [timer, done](const ApiResult& result) {
            // Failures and non-object answers pass through unchanged, without a roundTripMs field.
            if (!result.ok() || !result.json.isObject()) {
                done(result);
                return;
            }
            ApiResult timed = result;
            QJsonObject answer = result.json.toObject();
            answer.insert(QStringLiteral("roundTripMs"), qint64(timer->elapsed()));
            timed.json = answer;
            done(timed);
        });
    });
    return query;
}

QueryKey activityKey(const QVariantMap& filter)
{
    // The filter becomes compact JSON. JSON objects keep their keys sorted, so equal filters give
    // the same key whatever order their values were inserted in.
    return {kActivityRoot,
            QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(filter)).toJson(QJsonDocument::Compact))};
}

QString activityPath()
{
    return kApi + QStringLiteral("/activity");
}

QVariantMap activityParams(const QVariantMap& filter, int limit)
{
    QVariantMap params;
    for (auto it = filter.begin(); it != filter.end(); ++it) {
        // Values whose string form is empty are left out, so a cleared filter is not sent. The
        // limit is inserted afterwards and replaces any "limit" already in the filter.
        if (!it.value().toString().isEmpty())
            params.insert(it.key(), it.value());
    }
    params.insert(QStringLiteral("limit"), limit);
    return params;
}

} // namespace lumora::console
