#pragma once

#include "core/api_result.h"
#include "core/api_url.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace lumora {

class ApiClient;

// A query key: a root naming the data, then ids, filters or sub-names.
using QueryKey = QStringList;

bool keyStartsWith(const QueryKey& key, const QueryKey& prefix);

struct QueryOptions
{
    static constexpr qint64 Never = -1;

    qint64 staleMs = 30'000;     // Never: never stale
    qint64 dropMs = 1'800'000;   // after the last observer left; Never: kept
    int retries = 1;
    bool refetchOnFocus = false;
    int refetchIntervalMs = 0;   // 0: no interval refetch
};

// Adjusts the options of one key under a root (the key is whole, the root
// its first part).
using QueryOptionsRule = std::function<void(const QueryKey& key, QueryOptions& options)>;

// The shared defaults with the rule of the key's root applied.
QueryOptions defaultQueryOptions(const QueryKey& key);
// The rule for every key under root, for the whole program: the core's own
// (the current user, the shared employee lists, the bell's notifications)
// and those features register.
void setQueryOptions(const QString& root, QueryOptionsRule rule);

// How an entry is fetched: a GET of path + params by default, bytes when
// binary, or any custom call (paged lists, composed fetches).
struct QueryFetch
{
    using Custom = std::function<void(ApiClient& api, QObject* context,
                                      std::function<void(const ApiResult&)> done)>;

    QString path;
    QueryParams params;
    QByteArray accept; // binary downloads: "image/*", "application/pdf"
    bool binary = false;
    Custom custom;

    static QueryFetch get(const QString& path, const QueryParams& params = {});
    static QueryFetch bytes(const QString& path, const QByteArray& accept);
    static QueryFetch call(Custom custom);

    bool isValid() const { return custom || !path.isEmpty(); }
};

struct QuerySpec
{
    QueryKey key;
    QueryFetch fetch;
    QueryOptions options;

    // GET path with the defaults for key.
    static QuerySpec get(const QueryKey& key, const QString& path, const QueryParams& params = {});
};

} // namespace lumora
