#pragma once

#include "core/query_key.h"

#include "core/query_cache.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>

namespace lumora {


// Watches one cache entry and fetches it when needed: the C++ side of the
// QML Query element. Set the properties, then call start().
class QueryObserver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QVariantMap params READ params WRITE setParams NOTIFY paramsChanged)
    Q_PROPERTY(QString accept READ accept WRITE setAccept NOTIFY acceptChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    // Per-query overrides; unset ones follow defaultQueryOptions(key).
    Q_PROPERTY(int staleTime READ staleTime WRITE setStaleTime NOTIFY optionsChanged)
    Q_PROPERTY(int retry READ retry WRITE setRetry NOTIFY optionsChanged)
    Q_PROPERTY(int refetchInterval READ refetchInterval WRITE setRefetchInterval NOTIFY optionsChanged)
    Q_PROPERTY(bool refetchOnFocus READ refetchOnFocus WRITE setRefetchOnFocus NOTIFY optionsChanged)
    // Id of the record: while nothing is cached under key, data shows the
    // matching row of any cached list under key's root.
    Q_PROPERTY(QString placeholderId READ placeholderId WRITE setPlaceholderId NOTIFY changed)

    Q_PROPERTY(QVariant data READ data NOTIFY changed)
    Q_PROPERTY(QByteArray bytes READ bytes NOTIFY changed)
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    Q_PROPERTY(bool placeholder READ isPlaceholder NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool fetching READ fetching NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)

public:
    explicit QueryObserver(QObject* parent = nullptr);
    ~QueryObserver() override;

    void setCache(QueryCache* cache);
    QueryCache* cache() const { return m_cache; }
    // Observe (and fetch when missing or stale). Property changes afterwards
    // move the observation to the new key.
    void start();
    // A custom fetch in place of path/params.
    void setFetch(const QueryFetch& fetch);
    QuerySpec querySpec() const;

    QStringList key() const { return m_key; }
    void setKey(const QStringList& key);
    QString path() const { return m_path; }
    void setPath(const QString& path);
    QVariantMap params() const { return m_params; }
    void setParams(const QVariantMap& params);
    QString accept() const { return m_accept; }
    void setAccept(const QString& accept);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int staleTime() const;
    void setStaleTime(int ms);
    int retry() const;
    void setRetry(int retries);
    int refetchInterval() const;
    void setRefetchInterval(int ms);
    bool refetchOnFocus() const;
    void setRefetchOnFocus(bool on);
    QString placeholderId() const { return m_placeholderId; }
    void setPlaceholderId(const QString& id);

    QVariant data() const;
    QJsonValue json() const;
    QByteArray bytes() const;
    bool hasData() const;
    bool isPlaceholder() const;
    bool loading() const;
    bool fetching() const;
    bool failed() const;
    QVariantMap error() const;

    Q_INVOKABLE void refetch();
    // What a failed load shows: the ApiError's message when the service sent
    // one, otherwise the screen's fallback; empty while not failed.
    Q_INVOKABLE QString errorText(const QString& fallback) const;

signals:
    void keyChanged();
    void pathChanged();
    void paramsChanged();
    void acceptChanged();
    void enabledChanged();
    void optionsChanged();
    void changed();

private:
    void attach();
    void detach();
    void restart();
    void onEntryChanged(const QStringList& key);
    void updateInterval();

    QPointer<QueryCache> m_cache;
    QStringList m_key;
    QString m_path;
    QVariantMap m_params;
    QString m_accept;
    QueryFetch m_customFetch;
    bool m_enabled = true;
    bool m_started = false;
    QStringList m_attachedKey;
    std::optional<int> m_staleOverride;
    std::optional<int> m_retryOverride;
    std::optional<int> m_intervalOverride;
    std::optional<bool> m_focusOverride;
    QString m_placeholderId;
    QTimer m_interval;
};

} // namespace lumora
