/*
 * Builds a client with its own core and in-memory token store against the running service, signs
 * in with the demo password, and waits for both the session's succeeded signal and the loaded
 * user. It returns null on a refused sign-in, a timeout or a missing user.
 */
#include "tests/core/support/signed_in_client.h"

#include "core/query_cache.h"
#include "core/session.h"
#include "tests/core/support/service_process.h"

#include <QSignalSpy>

std::unique_ptr<lumora::ClientCore> signedInClient(const ServiceProcess& service,
                                                   const QString& email, int waitMs)
{
    using namespace lumora;
    ClientCore::Config config;
    config.baseUrl = service.baseUrl();
    config.tokenStore.backend = TokenStore::Backend::Memory;
    auto core = std::make_unique<ClientCore>(config);
    core->start();
    core->cache()->setRetryDelayMs(0);
    // The spy is attached before signIn, so a success emitted early is still caught.
    QSignalSpy done(core->session(), &Session::succeeded);
    if (!core->session()->signIn(email, QString::fromLatin1(ServiceProcess::DemoPassword)))
        return nullptr;
    if (!done.wait(waitMs) || !core->session()->meLoaded())
        return nullptr;
    return core;
}
