#pragma once

#include "core/clock.h"
#include "core/query_key.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <map>
#include <memory>

namespace lumora {

class ApiClient;

// Service answers in memory, by query key: freshness, one retry, shared
// in-flight requests, prefix invalidation, and dropping of entries nobody has
// observed for a while. A session reset empties it.
class QueryCache : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(const ApiResult&)>;

    struct State
    {
        bool exists = false;
        bool hasData = false;
        bool fetching = false;
        bool stale = true;
        QJsonValue data;
        QByteArray bytes;
        ApiResult lastFailure; // kind Ok when the last fetch succeeded
        bool failed = false;
        qint64 updatedAt = 0;
    };

    explicit QueryCache(ApiClient* api, const Clock* clock = Clock::system(),
                        QObject* parent = nullptr);
    ~QueryCache() override;

    ApiClient* api() const { return m_api; }
    const Clock* clock() const { return m_clock; }

    State state(const QueryKey& key) const;
    bool contains(const QueryKey& key) const;
    QJsonValue data(const QueryKey& key) const;
    bool isStale(const QueryKey& key) const;
    int size() const { return int(m_entries.size()); }

    // The cached value when it is fresh, otherwise a fetch (shared with any
    // fetch of the key already running).
    void fetchQuery(const QuerySpec& querySpec, QObject* context, Callback done);
    // The cached value whenever there is one (a stale one is refreshed in the
    // background), otherwise a fetch.
    void ensureQueryData(const QuerySpec& querySpec, QObject* context, Callback done);
    // Fetches only when missing or stale; never reports a failure.
    void prefetch(const QuerySpec& querySpec);
    // Fetches now, whatever the freshness (a running fetch is shared).
    void refetch(const QuerySpec& querySpec, QObject* context = nullptr, Callback done = {});

    void setData(const QueryKey& key, const QJsonValue& data);
    // Marks every key starting with prefix stale and refetches the observed
    // ones.
    void invalidate(const QueryKey& prefix);
    void invalidateAll(const QList<QueryKey>& prefixes);
    // Removes the entry with exactly this key.
    void remove(const QueryKey& key);
    void clear();

    // The data of every entry under prefix that holds some, in key order.
    QList<QJsonValue> dataUnder(const QueryKey& prefix) const;

    // The first row with this id in any cached list under root (an array, or
    // an object holding an array in "items"/"rows"/"data"); null when none.
    QJsonValue placeholderRow(const QString& root, const QString& id) const;

    // Observation keeps an entry alive and makes it refetch on invalidation.
    void addObserver(const QuerySpec& querySpec);
    void removeObserver(const QueryKey& key);
    int observerCount(const QueryKey& key) const;

    // Drops entries whose last observer left longer ago than their drop time.
    // Also runs on a timer.
    void collectGarbage();
    // Refetches observed entries that ask for it and are stale.
    void windowFocused();

    void setRetryDelayMs(int ms) { m_retryDelayMs = ms; }
    int retryDelayMs() const { return m_retryDelayMs; }

signals:
    // Data, fetching or failure of the entry changed (or it was removed).
    void entryChanged(const QStringList& key);
    void cleared();

private:
    struct Entry;
    struct Waiter;
    Entry* find(const QueryKey& key) const;
    Entry& obtain(const QuerySpec& querySpec);
    void startFetch(Entry& entry);
    void runAttempt(const QString& id, quint64 generation, int attempt);
    void settle(const QString& id, quint64 generation, const ApiResult& result);
    bool stale(const Entry& entry) const;
    template<typename F> void forEachUnder(const QueryKey& prefix, F&& f);

    ApiClient* m_api;
    const Clock* m_clock;
    // Ordered by id for prefix ranges; the hash answers exact lookups.
    std::map<QString, std::unique_ptr<Entry>> m_entries;
    QHash<QString, Entry*> m_index;
    quint64 m_generation = 1;
    int m_retryDelayMs = 1000;
};

} // namespace lumora
