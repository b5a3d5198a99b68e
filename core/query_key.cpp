#include "core/query_key.h"

namespace lumora {

bool keyStartsWith(const QueryKey& key, const QueryKey& prefix)
{
    if (prefix.size() > key.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (key.at(i) != prefix.at(i))
            return false;
    }
    return true;
}

QueryOptions defaultQueryOptions(const QueryKey& key)
{
    QueryOptions options;
    if (key.isEmpty())
        return options;
    const QString& root = key.first();
    if (root == QLatin1String("me")) {
        // The current user answers every guard from memory.
        options.staleMs = 60'000;
        if (key.size() == 1)
            options.dropMs = QueryOptions::Never;
    } else if (root == QLatin1String("roles") || root == QLatin1String("branches")
               || root == QLatin1String("jobs-settings")) {
        if (key.size() == 1)
            options.staleMs = 300'000;
    } else if (root == QLatin1String("employees")) {
        if (key.size() == 1 || (key.size() == 2 && key.at(1) == QLatin1String("job-assignees")))
            options.staleMs = 300'000;
    } else if (root == QLatin1String("notifications")) {
        options.refetchIntervalMs = 60'000;
        options.refetchOnFocus = true;
    }
    return options;
}

QueryFetch QueryFetch::get(const QString& path, const QueryParams& params)
{
    QueryFetch fetch;
    fetch.path = path;
    fetch.params = params;
    return fetch;
}

QueryFetch QueryFetch::bytes(const QString& path, const QByteArray& accept)
{
    QueryFetch fetch;
    fetch.path = path;
    fetch.accept = accept;
    fetch.binary = true;
    return fetch;
}

QueryFetch QueryFetch::call(Custom custom)
{
    QueryFetch fetch;
    fetch.custom = std::move(custom);
    return fetch;
}

QuerySpec QuerySpec::get(const QueryKey& key, const QString& path, const QueryParams& params)
{
    return {key, QueryFetch::get(path, params), defaultQueryOptions(key)};
}

} // namespace lumora
