/*
 * Supplies the factory functions that hand the running ClientCore's session, permissions model and
 * API client to QML as singletons. Each factory marks its object as C++-owned so the JavaScript
 * engine does not delete it. Creating the Session singleton also routes application activation to
 * the query cache.
 */
#include "core/qml/core_singletons.h"

#include "core/client_core.h"
#include "core/query_cache.h"

#include <QGuiApplication>
#include <QJSEngine>

namespace lumora::qml {

namespace {

ClientCore* core()
{
    ClientCore* c = ClientCore::instance();
    // Only warns; the factories then return null and the singleton is unavailable to QML.
    if (!c)
        qWarning("Lumora.Core: no ClientCore exists; create one before loading QML");
    return c;
}

// Without CppOwnership the QML engine could take ownership of these core objects and delete them.
template<typename T>
T* keep(T* object)
{
    if (object)
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

// Queries that ask for it refetch when the window becomes active again.
void followWindowFocus(ClientCore* c)
{
    // The static pointer remembers which core is hooked up, so repeat calls for the same core add
    // no second connection; a new core connects again.
    static QPointer<ClientCore> connected;
    // A plain QCoreApplication has no application state signal, so non-GUI runs skip the hook.
    if (!c || connected == c || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    connected = c;
    // The cache is the connection context, so the connection ends when the cache is destroyed.
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, c->cache(),
                     [cache = c->cache()](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             cache->windowFocused();
                     });
}

} // namespace

lumora::Session* SessionSingleton::create(QQmlEngine*, QJSEngine*)
{
    ClientCore* c = core();
    followWindowFocus(c);
    return c ? keep(c->session()) : nullptr;
}

lumora::PermissionsModel* PermissionsSingleton::create(QQmlEngine*, QJSEngine*)
{
    ClientCore* c = core();
    return c ? keep(c->permissions()) : nullptr;
}

lumora::ApiClient* ApiSingleton::create(QQmlEngine*, QJSEngine*)
{
    ClientCore* c = core();
    return c ? keep(c->api()) : nullptr;
}

} // namespace lumora::qml
