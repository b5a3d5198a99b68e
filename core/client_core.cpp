/*
 * Builds the core objects, each from the ones made before it, and keeps a process-wide pointer to
 * the first core made.
 */
#include "core/client_core.h"

#include "core/boot_token.h"
#include "core/offline_queue.h"
#include "core/offline_queue_sync.h"
#include "core/permissions_model.h"
#include "core/query_cache.h"
#include "core/session.h"

namespace lumora {

namespace {
ClientCore* g_instance = nullptr;
}

ClientCore::ClientCore(QObject* parent) : ClientCore(Config{}, parent) {}

// The QObject parts are children of the core and die with it; the offline queue is owned through
// unique_ptr.
ClientCore::ClientCore(const Config& config, QObject* parent)
    : QObject(parent),
      m_tokens(new TokenStore(config.tokenStore, this)),
      m_api(new ApiClient(config.baseUrl, m_tokens, config.transport, this)),
      m_cache(new QueryCache(m_api, config.clock, this)),
      m_session(new Session(m_api, m_cache, this)),
      m_permissions(new PermissionsModel(m_session, this)),
      m_queue(std::make_unique<OfflineQueue>(config.offlineQueuePath)),
      m_queueSync(new OfflineQueueSync(m_api, m_queue.get(), this))
{
    if (!g_instance)
        g_instance = this;
}

ClientCore::~ClientCore()
{
    // Only the registered core clears the pointer, so destroying any other core leaves the
    // registration in place.
    if (g_instance == this)
        g_instance = nullptr;
}

QUrl ClientCore::start(const QUrl& startAddress)
{
    // The loopback check uses the API client's normalized base URL, and the token store is loaded
    // only after the boot link has been applied.
    const QUrl address = applyBootLink(startAddress, m_api->baseUrl(), *m_tokens);
    m_tokens->load();
    return address;
}

ClientCore* ClientCore::instance()
{
    return g_instance;
}

void ClientCore::setInstance(ClientCore* core)
{
    g_instance = core;
}

} // namespace lumora
