/*
 * Keeps service answers in memory by a joined query key, with an ordered map for prefix walks and
 * a hash for exact lookups over the same entries. Callers enter through fetchQuery,
 * ensureQueryData, prefetch, refetch and addObserver, which create entries on demand and may call
 * startFetch; runAttempt issues the request and retries, and settle stores the answer and runs
 * queued callbacks. A per-fetch serial ties each answer to the fetch that started it, so answers
 * for removed, cleared or restarted entries are dropped. Observer counts decide which entries
 * refetch on invalidation or focus and when the sweep drops them.
 */
#include "core/query_cache.h"

#include "core/api_client.h"
#include "core/retry_delay.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <vector>

namespace lumora {

namespace {

// Joining parts with one separator lets prefix checks test the character right after the prefix,
// so ["a"] covers ["a","1"] but not ["ab"].
const QChar Separator(0x1f);

QString keyId(const QueryKey& key)
{
    return key.join(Separator);
}

// When only the timer sweeps, an entry can outlive its drop time by up to this interval.
constexpr int GarbageSweepMs = 60'000;

} // namespace

struct QueryCache::Waiter
{
    QPointer<QObject> context;
    // Records whether a context was given: without one the callback always runs, with one it is
    // skipped once that object is destroyed.
    bool hadContext = false;
    Callback done;

    void deliver(const ApiResult& result) const
    {
        if (!done || (hadContext && !context))
            return;
        done(result);
    }
};

struct QueryCache::Entry
{
    QueryKey key;
    QString id;
    QuerySpec querySpec;
    bool hasData = false;
    QJsonValue data;
    QByteArray bytes;
    qint64 updatedAt = 0;
    bool invalidated = false;
    bool fetching = false;
    bool refetchWhenDone = false;
    // Serial of the latest fetch; answers carrying an older serial are ignored.
    quint64 serial = 0;
    bool failed = false;
    ApiResult lastFailure;
    int observers = 0;
    // Set at creation and whenever the observer count reaches zero; the drop time counts from it.
    qint64 unobservedSince = 0;
    std::vector<Waiter> waiters;
};

QueryCache::QueryCache(ApiClient* api, const Clock* clock, QObject* parent)
    : QObject(parent), m_api(api), m_clock(clock ? clock : Clock::system())
{
    // A session reset clears every entry and discards pending callbacks.
    if (m_api)
        connect(m_api, &ApiClient::sessionReset, this, &QueryCache::clear);
    auto* sweep = new QTimer(this);
    sweep->setInterval(GarbageSweepMs);
    connect(sweep, &QTimer::timeout, this, &QueryCache::collectGarbage);
    sweep->start();
}

QueryCache::~QueryCache() = default;

QueryCache::Entry* QueryCache::find(const QueryKey& key) const
{
    return m_index.value(keyId(key), nullptr);
}

QueryCache::Entry& QueryCache::obtain(const QuerySpec& querySpec)
{
    const QString id = keyId(querySpec.key);
    // An existing entry keeps its stored fetch unless the new spec has a valid one, so setData,
    // which passes a spec without fetch, does not erase how to refetch.
    if (Entry* existing = m_index.value(id, nullptr)) {
        if (querySpec.fetch.isValid())
            existing->querySpec = querySpec;
        return *existing;
    }
    auto entry = std::make_unique<Entry>();
    entry->key = querySpec.key;
    entry->id = id;
    entry->querySpec = querySpec;
    // The drop countdown starts at creation, so an entry that is never observed can still be
    // swept.
    entry->unobservedSince = m_clock->nowMs();
    Entry* created = entry.get();
    m_index.insert(id, created);
    m_entries.emplace(id, std::move(entry));
    return *created;
}

template<typename F>
void QueryCache::forEachUnder(const QueryKey& prefix, F&& f)
{
    const QString id = keyId(prefix);
    // Matches are collected first so the map is not being walked while f starts fetches or changes
    // entries.
    std::vector<Entry*> matches;
    // lower_bound plus startsWith walks the contiguous range of ids beginning with the prefix
    // text; the next test keeps whole-part matches and lets an empty prefix take all.
    for (auto it = m_entries.lower_bound(id); it != m_entries.end() && it->first.startsWith(id); ++it) {
        if (prefix.isEmpty() || it->first.size() == id.size() || it->first.at(id.size()) == Separator)
            matches.push_back(it->second.get());
    }
    for (Entry* entry : matches)
        f(*entry);
}

bool QueryCache::stale(const Entry& entry) const
{
    if (!entry.hasData || entry.invalidated)
        return true;
    const qint64 staleMs = entry.querySpec.options.staleMs;
    // Example: staleMs 30000, updatedAt 1000, now 31000 gives 30000 >= 30000, so stale;
    // QueryOptions::Never turns off the age test.
    return staleMs != QueryOptions::Never && m_clock->nowMs() - entry.updatedAt >= staleMs;
}

QueryCache::State QueryCache::state(const QueryKey& key) const
{
    State s;
    const Entry* entry = find(key);
    if (!entry)
        return s;
    s.exists = true;
    s.hasData = entry->hasData;
    s.fetching = entry->fetching;
    s.stale = stale(*entry);
    s.data = entry->data;
    s.bytes = entry->bytes;
    s.failed = entry->failed;
    s.lastFailure = entry->lastFailure;
    s.updatedAt = entry->updatedAt;
    return s;
}

bool QueryCache::contains(const QueryKey& key) const
{
    const Entry* entry = find(key);
    return entry && entry->hasData;
}

QJsonValue QueryCache::data(const QueryKey& key) const
{
    const Entry* entry = find(key);
    return entry ? entry->data : QJsonValue();
}

bool QueryCache::isStale(const QueryKey& key) const
{
    const Entry* entry = find(key);
    return !entry || stale(*entry);
}

namespace {

ApiResult cachedResult(const QJsonValue& data, const QByteArray& bytes)
{
    ApiResult result;
    // Cached values are shaped as a 200 answer carrying the stored json and bytes, the same shape
    // as a network answer.
    result.status = 200;
    result.json = data;
    result.bytes = bytes;
    return result;
}

} // namespace

void QueryCache::fetchQuery(const QuerySpec& querySpec, QObject* context, Callback done)
{
    Entry& entry = obtain(querySpec);
    // Fresh data calls done at once, without checking context; otherwise done is queued and joins
    // a running fetch instead of starting a second one.
    if (entry.hasData && !stale(entry)) {
        if (done)
            done(cachedResult(entry.data, entry.bytes));
        return;
    }
    entry.waiters.push_back({context, context != nullptr, std::move(done)});
    if (!entry.fetching)
        startFetch(entry);
}

void QueryCache::ensureQueryData(const QuerySpec& querySpec, QObject* context, Callback done)
{
    Entry& entry = obtain(querySpec);
    if (entry.hasData) {
        // Copied before a refresh starts, so done gets the value held at call time.
        const ApiResult cached = cachedResult(entry.data, entry.bytes);
        if (stale(entry) && !entry.fetching)
            startFetch(entry);
        if (done)
            done(cached);
        return;
    }
    entry.waiters.push_back({context, context != nullptr, std::move(done)});
    if (!entry.fetching)
        startFetch(entry);
}

void QueryCache::prefetch(const QuerySpec& querySpec)
{
    Entry& entry = obtain(querySpec);
    // No waiter is queued, so nothing reports the outcome.
    if (stale(entry) && !entry.fetching)
        startFetch(entry);
}

void QueryCache::refetch(const QuerySpec& querySpec, QObject* context, Callback done)
{
    Entry& entry = obtain(querySpec);
    // Without done nothing is queued; a fetch already running is joined, not restarted.
    if (done)
        entry.waiters.push_back({context, context != nullptr, std::move(done)});
    if (!entry.fetching)
        startFetch(entry);
}

void QueryCache::startFetch(Entry& entry)
{
    // One counter serves every cache, so each fetch gets a fresh serial.
    static quint64 nextSerial = 0;
    // The entry is left as it was, not marked fetching.
    if (!entry.querySpec.fetch.isValid() || !m_api) {
        // Nothing to fetch with (an entry only ever filled by setData).
        return;
    }
    // Clearing refetchWhenDone is correct because this fetch starts after any earlier
    // invalidation; the emit lets observers see fetching.
    entry.fetching = true;
    entry.refetchWhenDone = false;
    entry.serial = ++nextSerial;
    emit entryChanged(entry.key);
    runAttempt(entry.id, entry.serial, 0);
}

void QueryCache::runAttempt(const QString& id, quint64 serial, int attempt)
{
    // Looking up by id and serial lets a delayed retry stop when the entry was removed or
    // refetched meanwhile.
    Entry* current = m_index.value(id, nullptr);
    if (!current || current->serial != serial)
        return;
    const QueryFetch& fetch = current->querySpec.fetch;

    // The callback captures a guarded cache pointer, id and serial rather than the entry, since
    // the entry may be destroyed before the answer arrives.
    const QPointer<QueryCache> self(this);
    auto done = [self, id, serial, attempt](const ApiResult& result) {
        if (!self)
            return;
        const Entry* found = self->m_index.value(id, nullptr);
        if (!found || found->serial != serial)
            return; // removed, reset or superseded meanwhile
        const int retries = found->querySpec.options.retries;
        // Discarded answers are not retried; attempt starts at 0, so retries 2 allows three
        // requests before the failure settles.
        if (!result.ok() && !result.isDiscarded() && attempt < retries) {
            const int delay = lumora::retryDelayMs(result, self->m_retryDelayMs);
            QTimer::singleShot(delay, self, [self, id, serial, attempt]() {
                if (self)
                    self->runAttempt(id, serial, attempt + 1);
            });
            return;
        }
        self->settle(id, serial, result);
    };

    // A custom fetch gets the API client and calls done itself; otherwise binary specs download
    // with the accept type and others request JSON, both with params appended to the path.
    if (fetch.custom) {
        fetch.custom(*m_api, this, done);
    } else if (fetch.binary) {
        m_api->download(fetch.path + buildQuery(fetch.params), fetch.accept, this, done);
    } else {
        m_api->apiJson(fetch.path + buildQuery(fetch.params), RequestOptions{}, this, done);
    }
}

void QueryCache::settle(const QString& id, quint64 serial, const ApiResult& result)
{
    Entry* found = m_index.value(id, nullptr);
    if (!found || found->serial != serial)
        return;
    Entry& entry = *found;
    // A failure keeps earlier data and hasData, so the last good value stays readable beside the
    // error.
    entry.fetching = false;
    if (result.ok()) {
        entry.hasData = true;
        entry.data = result.json;
        entry.bytes = result.bytes;
        entry.updatedAt = m_clock->nowMs();
        entry.invalidated = false;
        entry.failed = false;
        entry.lastFailure = ApiResult();
    } else {
        entry.failed = true;
        entry.lastFailure = result;
    }
    // Waiters are moved out first, so anything queued during startFetch or the callbacks lands in
    // the entry's new list.
    std::vector<Waiter> waiters;
    waiters.swap(entry.waiters);
    const QueryKey key = entry.key;
    // An invalidation that came while this fetch ran may predate its answer.
    if (entry.refetchWhenDone && entry.observers > 0)
        startFetch(entry);
    // Observers are signalled before the waiters of this fetch receive its result.
    emit entryChanged(key);
    for (const Waiter& waiter : waiters)
        waiter.deliver(result);
}

void QueryCache::setData(const QueryKey& key, const QJsonValue& data)
{
    QuerySpec querySpec;
    querySpec.key = key;
    querySpec.options = defaultQueryOptions(key);
    Entry& entry = obtain(querySpec);
    // serial is untouched, so a fetch already running still overwrites this data when it settles.
    entry.hasData = true;
    entry.data = data;
    entry.updatedAt = m_clock->nowMs();
    entry.invalidated = false;
    entry.failed = false;
    emit entryChanged(key);
}

void QueryCache::invalidate(const QueryKey& prefix)
{
    std::vector<QueryKey> touched;
    forEachUnder(prefix, [&](Entry& entry) {
        entry.invalidated = true;
        // Only observed entries refetch; unobserved ones stay marked until next asked. A running
        // fetch is flagged so settle starts a new one.
        if (entry.observers > 0) {
            if (entry.fetching)
                entry.refetchWhenDone = true;
            else
                startFetch(entry);
        }
        touched.push_back(entry.key);
    });
    for (const QueryKey& key : touched)
        emit entryChanged(key);
}

void QueryCache::invalidateAll(const QList<QueryKey>& prefixes)
{
    // Prefixes are handled one by one, so an entry under two of them is marked and signalled
    // twice.
    for (const QueryKey& prefix : prefixes)
        invalidate(prefix);
}

void QueryCache::remove(const QueryKey& key)
{
    const auto it = m_entries.find(keyId(key));
    if (it == m_entries.end())
        return;
    // Waiters are taken out before the erase and told discarded afterwards; an answer still in
    // flight finds no entry and is dropped.
    std::vector<Waiter> waiters;
    waiters.swap(it->second->waiters);
    m_index.remove(it->first);
    m_entries.erase(it);
    emit entryChanged(key);
    for (const Waiter& waiter : waiters)
        waiter.deliver(ApiResult::discarded());
}

void QueryCache::clear()
{
    std::vector<Waiter> waiters;
    // Pending callbacks are gathered first, so they run only after the cache is empty and cleared
    // has been emitted.
    for (auto& [id, entry] : m_entries) {
        for (Waiter& waiter : entry->waiters)
            waiters.push_back(std::move(waiter));
    }
    m_index.clear();
    m_entries.clear();
    emit cleared();
    for (const Waiter& waiter : waiters)
        waiter.deliver(ApiResult::discarded());
}

QList<QJsonValue> QueryCache::dataUnder(const QueryKey& prefix) const
{
    QList<QJsonValue> out;
    const QString id = keyId(prefix);
    for (auto it = m_entries.lower_bound(id); it != m_entries.end() && it->first.startsWith(id); ++it) {
        const bool under = prefix.isEmpty() || it->first.size() == id.size() || it->first.at(id.size()) == Separator;
        if (under && it->second->hasData)
            out.append(it->second->data);
    }
    return out;
}

QJsonValue QueryCache::placeholderRow(const QString& root, const QString& id) const
{
    // A string id matches by text; a numeric id matches its integer in decimal, so 42 matches
    // "42".
    const auto matches = [&id](const QJsonValue& row) {
        const QJsonValue rowId = row.toObject().value(QLatin1String("id"));
        return rowId.isString() ? rowId.toString() == id
                                : rowId.isDouble() && QString::number(rowId.toInteger()) == id;
    };
    const auto search = [&](const QJsonArray& rows) -> QJsonValue {
        for (const QJsonValue& row : rows) {
            if (matches(row))
                return row;
        }
        return QJsonValue(QJsonValue::Null);
    };
    const QString rootId = keyId({root});
    // Walks entries whose first key part is exactly root, in key order.
    for (auto it = m_entries.lower_bound(rootId); it != m_entries.end() && it->first.startsWith(rootId); ++it) {
        if (it->first.size() != rootId.size() && it->first.at(rootId.size()) != Separator)
            continue;
        const QJsonValue& data = it->second->data;
        if (data.isArray()) {
            const QJsonValue row = search(data.toArray());
            if (!row.isNull())
                return row;
        } else if (data.isObject()) {
            const QJsonObject object = data.toObject();
            // For object data every array member is searched, in the object's key order; the first
            // match wins.
            for (auto member = object.begin(); member != object.end(); ++member) {
                if (!member->isArray())
                    continue;
                const QJsonValue row = search(member->toArray());
                if (!row.isNull())
                    return row;
            }
        }
    }
    return QJsonValue(QJsonValue::Null);
}

void QueryCache::addObserver(const QuerySpec& querySpec)
{
    Entry& entry = obtain(querySpec);
    // A count lets several views share one entry; a stale entry starts fetching on any observer
    // arrival.
    ++entry.observers;
    if (stale(entry) && !entry.fetching)
        startFetch(entry);
}

void QueryCache::removeObserver(const QueryKey& key)
{
    Entry* entry = find(key);
    // Unknown keys and zero counts are ignored, so extra removals cannot go negative.
    if (!entry || entry->observers == 0)
        return;
    if (--entry->observers == 0)
        entry->unobservedSince = m_clock->nowMs();
}

int QueryCache::observerCount(const QueryKey& key) const
{
    const Entry* entry = find(key);
    return entry ? entry->observers : 0;
}

void QueryCache::collectGarbage()
{
    const qint64 now = m_clock->nowMs();
    std::vector<QueryKey> dropped;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const Entry& entry = *it->second;
        const qint64 dropMs = entry.querySpec.options.dropMs;
        // Example: dropMs 300000 and unobservedSince 1000 drop an idle unobserved entry on the
        // first sweep with now >= 301000.
        if (entry.observers == 0 && !entry.fetching && dropMs != QueryOptions::Never
            && now - entry.unobservedSince >= dropMs) {
            dropped.push_back(entry.key);
            m_index.remove(it->first);
            // The hash pointer is removed before the erase, and the returned iterator keeps the
            // walk valid.
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    for (const QueryKey& key : dropped)
        emit entryChanged(key);
}

void QueryCache::windowFocused()
{
    std::vector<Entry*> due;
    for (auto& [id, entry] : m_entries) {
        if (entry->observers > 0 && entry->querySpec.options.refetchOnFocus && stale(*entry) && !entry->fetching)
            due.push_back(entry.get());
    }
    for (Entry* entry : due)
        startFetch(*entry);
}

} // namespace lumora
