/*
 * Builds the fetch plans for cached queries. A key's first element selects a rule from one
 * program-wide table, and that rule adjusts the shared default options. QuerySpec::get pairs the
 * key with a plain GET and those options. Each QueryFetch factory fills only the fields its kind
 * of fetch uses, so isValid holds for a custom call or a non-empty path. Rules registered through
 * setQueryOptions replace any earlier rule for the same root, the core's own included.
 */
#include "core/query_key.h"

namespace lumora {

bool keyStartsWith(const QueryKey& key, const QueryKey& prefix)
{
    // A prefix longer than the key can never match, and an empty prefix matches every key; e.g.
    // ["employees"] is a prefix of ["employees","42"].
    if (prefix.size() > key.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (key.at(i) != prefix.at(i))
            return false;
    }
    return true;
}

namespace {

// The table is a function-local static, so it exists before the first registration or lookup,
// whatever order static objects are initialised in.
QHash<QString, QueryOptionsRule>& rules()
{
    // The core's own: the current user answers every guard from memory, the
    // employee lists change rarely, and the bell of every header polls the
    // notifications.
    static QHash<QString, QueryOptionsRule> table{
        {QStringLiteral("me"),
         [](const QueryKey& key, QueryOptions& options) {
             options.staleMs = 60'000;
             // Only the bare ["me"] key is kept after its last observer leaves; longer keys under
             // "me" share the 60 s stale time but keep the default drop time.
             if (key.size() == 1)
                 options.dropMs = QueryOptions::Never;
         }},
        {QStringLiteral("employees"),
         [](const QueryKey& key, QueryOptions& options) {
             // Only the whole list and its "job-assignees" sub-list get five minutes; a key such
             // as ["employees","42"] keeps the default 30 s.
             if (key.size() == 1 || (key.size() == 2 && key.at(1) == QLatin1String("job-assignees")))
                 options.staleMs = 300'000;
         }},
        {QStringLiteral("notifications"),
         [](const QueryKey&, QueryOptions& options) {
             options.refetchIntervalMs = 60'000;
             options.refetchOnFocus = true;
         }},
    };
    return table;
}

} // namespace

QueryOptions defaultQueryOptions(const QueryKey& key)
{
    QueryOptions options;
    // An empty key has no root, so the shared defaults come back unchanged.
    if (key.isEmpty())
        return options;
    const auto rule = rules().constFind(key.first());
    if (rule != rules().cend())
        (*rule)(key, options);
    return options;
}

void setQueryOptions(const QString& root, QueryOptionsRule rule)
{
    // insert replaces an existing rule for the same root, so the last registration wins.
    rules().insert(root, std::move(rule));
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
