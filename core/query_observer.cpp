/*
 * Ties one QML-facing query to a QueryCache. attach registers the observer's QuerySpec with the
 * cache and records the key in m_attachedKey, and detach removes that registration. restart runs
 * both in that order whenever the key, path, params, accept, enabled flag, fetch or cache changes.
 * Nothing attaches before start(), so the properties can be set in any order first. Every read
 * (data, fetching, failed and the rest) asks the cache state afresh, and changed is the one
 * notification for all of them.
 */
#include "core/query_observer.h"

#include "core/query_cache.h"

namespace lumora {

QueryObserver::QueryObserver(QObject* parent) : QObject(parent)
{
    // updateInterval starts and stops this timer, and each tick is a refetch.
    connect(&m_interval, &QTimer::timeout, this, &QueryObserver::refetch);
}

QueryObserver::~QueryObserver()
{
    // Removes this observer's registration so the cache does not keep counting it after the object
    // is gone.
    detach();
}

void QueryObserver::setCache(QueryCache* cache)
{
    if (cache == m_cache)
        return;
    // The observer detaches before switching, so removeObserver reaches the same cache that
    // received addObserver.
    detach();
    // Disconnecting the old cache stops its entry changes and clears from reaching this observer.
    if (m_cache)
        disconnect(m_cache, nullptr, this, nullptr);
    m_cache = cache;
    if (m_cache) {
        connect(m_cache, &QueryCache::entryChanged, this, &QueryObserver::onEntryChanged);
        connect(m_cache, &QueryCache::cleared, this, [this]() {
            // The session ended: nothing is fetched for the new session until
            // the observer is asked again (refetch, or a new key).
            m_attachedKey.clear();
            // The timer is stopped here because a tick would call refetch, and refetch restarts
            // and attaches whenever no key is attached.
            m_interval.stop();
            emit changed();
        });
    }
    restart();
}

void QueryObserver::start()
{
    m_started = true;
    restart();
}

void QueryObserver::setFetch(const QueryFetch& fetch)
{
    // A valid custom fetch takes precedence over path, params and accept in querySpec.
    m_customFetch = fetch;
    restart();
}

QuerySpec QueryObserver::querySpec() const
{
    QuerySpec querySpec;
    querySpec.key = m_key;
    // The fetch is chosen in this order: a custom fetch, then a binary download when accept is
    // set, then a plain GET. For bytes, the params are folded into the path with buildQuery
    // because bytes takes no params.
    if (m_customFetch.isValid())
        querySpec.fetch = m_customFetch;
    else if (!m_accept.isEmpty())
        querySpec.fetch = QueryFetch::bytes(m_path + buildQuery(toQueryParams(m_params)), m_accept.toUtf8());
    else
        querySpec.fetch = QueryFetch::get(m_path, toQueryParams(m_params));
    querySpec.options = defaultQueryOptions(m_key);
    if (m_staleOverride)
        querySpec.options.staleMs = *m_staleOverride < 0 ? QueryOptions::Never : *m_staleOverride;
    if (m_retryOverride)
        querySpec.options.retries = *m_retryOverride;
    if (m_intervalOverride)
        querySpec.options.refetchIntervalMs = *m_intervalOverride;
    if (m_focusOverride)
        querySpec.options.refetchOnFocus = *m_focusOverride;
    return querySpec;
}

void QueryObserver::attach()
{
    // Every condition must hold. Otherwise nothing is registered and m_attachedKey stays empty,
    // which updateInterval and refetch read as "not attached".
    if (!m_cache || !m_started || !m_enabled || m_key.isEmpty())
        return;
    const QuerySpec s = querySpec();
    if (!s.fetch.isValid())
        return;
    // Recording the key lets detach remove exactly the registered key even after m_key has
    // changed.
    m_attachedKey = m_key;
    m_cache->addObserver(s);
}

void QueryObserver::detach()
{
    if (m_cache && !m_attachedKey.isEmpty())
        m_cache->removeObserver(m_attachedKey);
    m_attachedKey.clear();
}

void QueryObserver::restart()
{
    detach();
    attach();
    // This runs after attach, so the timer only runs while a key is attached.
    updateInterval();
    emit changed();
}

void QueryObserver::updateInterval()
{
    const int ms = refetchInterval();
    if (!m_attachedKey.isEmpty() && ms > 0) {
        // Restarting an active timer would push its next tick back, so the timer is started only
        // when it is stopped or its interval differs.
        if (!m_interval.isActive() || m_interval.interval() != ms)
            m_interval.start(ms);
    } else {
        m_interval.stop();
    }
}

void QueryObserver::onEntryChanged(const QStringList& key)
{
    // With a placeholderId set, a change to any key under the same root also matters, since a
    // cached list there may now supply the placeholder row.
    if (key == m_key || (!m_placeholderId.isEmpty() && !m_key.isEmpty() && !key.isEmpty()
                         && key.first() == m_key.first())) {
        // A dropped or removed entry that is still wanted comes back.
        if (!m_attachedKey.isEmpty() && key == m_attachedKey && m_cache
            && !m_cache->state(key).exists) {
            // The key is cleared first so that attach records it afresh and registers the spec
            // again.
            m_attachedKey.clear();
            attach();
        }
        emit changed();
    }
}

void QueryObserver::refetch()
{
    if (!m_cache || m_key.isEmpty() || !m_enabled)
        return;
    // When nothing is attached, restart tries to attach, which only succeeds if start() was called
    // and the other conditions hold.
    if (m_attachedKey.isEmpty()) {
        restart();
        return;
    }
    const QuerySpec s = querySpec();
    if (s.fetch.isValid())
        m_cache->refetch(s);
}

// Each generated setter ignores an equal value. Otherwise it stores the value, emits its own
// signal, then restarts so the observation follows the new value.
#define LUMORA_SETTER(Type, name, member, signal) \
    void QueryObserver::name(Type value)          \
    {                                             \
        if (member == value)                      \
            return;                               \
        member = value;                           \
        emit signal();                            \
        restart();                                \
    }

LUMORA_SETTER(const QStringList&, setKey, m_key, keyChanged)
LUMORA_SETTER(const QString&, setPath, m_path, pathChanged)
LUMORA_SETTER(const QVariantMap&, setParams, m_params, paramsChanged)
LUMORA_SETTER(const QString&, setAccept, m_accept, acceptChanged)
LUMORA_SETTER(bool, setEnabled, m_enabled, enabledChanged)
#undef LUMORA_SETTER

int QueryObserver::staleTime() const
{
    // For QML, Never is reported as -1.
    const qint64 ms = querySpec().options.staleMs;
    return ms == QueryOptions::Never ? -1 : int(ms);
}

void QueryObserver::setStaleTime(int ms)
{
    // The option setters do not restart. The new value reaches the cache only with the next attach
    // or refetch.
    m_staleOverride = ms;
    emit optionsChanged();
}

int QueryObserver::retry() const
{
    return querySpec().options.retries;
}

void QueryObserver::setRetry(int retries)
{
    m_retryOverride = retries;
    emit optionsChanged();
}

int QueryObserver::refetchInterval() const
{
    return querySpec().options.refetchIntervalMs;
}

void QueryObserver::setRefetchInterval(int ms)
{
    m_intervalOverride = ms;
    // The interval is the one override applied at once, by retiming the local timer.
    updateInterval();
    emit optionsChanged();
}

bool QueryObserver::refetchOnFocus() const
{
    return querySpec().options.refetchOnFocus;
}

void QueryObserver::setRefetchOnFocus(bool on)
{
    m_focusOverride = on;
    emit optionsChanged();
}

void QueryObserver::setPlaceholderId(const QString& id)
{
    if (id == m_placeholderId)
        return;
    m_placeholderId = id;
    // Only changed is emitted: the placeholder feeds data, not the fetch, so no restart is needed.
    emit changed();
}

QJsonValue QueryObserver::json() const
{
    if (!m_cache || m_key.isEmpty())
        return {};
    // Real data for the key wins over any placeholder.
    const QueryCache::State s = m_cache->state(m_key);
    if (s.hasData)
        return s.data;
    if (!m_placeholderId.isEmpty()) {
        // The row is looked up under the key's root; e.g. key ["jobs","7"] with placeholderId "7"
        // asks for row "7" among cached lists under "jobs".
        const QJsonValue row = m_cache->placeholderRow(m_key.first(), m_placeholderId);
        if (!row.isNull())
            return row;
    }
    return {};
}

QVariant QueryObserver::data() const
{
    const QJsonValue value = json();
    // An undefined value (nothing cached and no placeholder) becomes an invalid QVariant instead
    // of being converted.
    return value.isUndefined() ? QVariant() : value.toVariant();
}

QByteArray QueryObserver::bytes() const
{
    return m_cache && !m_key.isEmpty() ? m_cache->state(m_key).bytes : QByteArray();
}

bool QueryObserver::hasData() const
{
    return m_cache && !m_key.isEmpty() && m_cache->state(m_key).hasData;
}

bool QueryObserver::isPlaceholder() const
{
    // True only when the shown data comes from a list row rather than from the key's own entry.
    return !hasData() && !m_placeholderId.isEmpty() && !json().isUndefined();
}

bool QueryObserver::loading() const
{
    // loading covers the first fetch only; a background refresh over existing data counts as
    // fetching but not as loading.
    return fetching() && !hasData();
}

bool QueryObserver::fetching() const
{
    return m_cache && !m_key.isEmpty() && m_cache->state(m_key).fetching;
}

bool QueryObserver::failed() const
{
    if (!m_cache || m_key.isEmpty())
        return false;
    const QueryCache::State s = m_cache->state(m_key);
    // An entry that failed but is being fetched again is not reported as failed, so the error
    // clears as soon as the retry starts.
    return s.failed && !s.fetching;
}

QVariantMap QueryObserver::error() const
{
    if (!failed())
        return {};
    // Because failed() returned true, m_cache and m_key are both set here.
    return m_cache->state(m_key).lastFailure.errorMap();
}

QString QueryObserver::errorText(const QString& fallback) const
{
    if (!failed())
        return {};
    return m_cache->state(m_key).lastFailure.messageOr(fallback);
}

} // namespace lumora
