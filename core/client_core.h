#pragma once

#include "core/api_client.h"
#include "core/clock.h"
#include "core/token_store.h"

#include <QObject>
#include <QUrl>

#include <memory>

namespace lumora {

class OfflineQueue;
class OfflineQueueSync;
class QueryCache;
class Session;
class PermissionsModel;

// The client core wired together: token store, API client, query cache,
// session and permissions. The host makes one; tests make their own.
class ClientCore : public QObject
{
    Q_OBJECT

public:
    struct Config
    {
        QString baseUrl = ApiClient::configuredBaseUrl();
        TokenStore::Options tokenStore;
        HttpTransport* transport = nullptr; // not owned; nullptr: real network
        const Clock* clock = Clock::system();
        QString offlineQueuePath; // empty: the application's data folder
    };

    explicit ClientCore(QObject* parent = nullptr);
    explicit ClientCore(const Config& config, QObject* parent = nullptr);
    ~ClientCore() override;

    // Takes over a start-up token (#lmboot=, loopback services only), then
    // loads the token store. Returns startAddress without its fragment.
    QUrl start(const QUrl& startAddress = {});

    TokenStore* tokens() const { return m_tokens; }
    ApiClient* api() const { return m_api; }
    QueryCache* cache() const { return m_cache; }
    Session* session() const { return m_session; }
    PermissionsModel* permissions() const { return m_permissions; }
    // The clock events waiting for the network, and their sender. The file
    // is opened on first use.
    OfflineQueue* offlineQueue() const { return m_queue.get(); }
    OfflineQueueSync* queueSync() const { return m_queueSync; }

    // The core the QML elements use; the first ClientCore made registers
    // itself, a later one may take over with setInstance.
    static ClientCore* instance();
    static void setInstance(ClientCore* core);

private:
    TokenStore* m_tokens;
    ApiClient* m_api;
    QueryCache* m_cache;
    Session* m_session;
    PermissionsModel* m_permissions;
    std::unique_ptr<OfflineQueue> m_queue;
    OfflineQueueSync* m_queueSync;
};

} // namespace lumora
