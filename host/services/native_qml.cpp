/*
 * Factories for the `AppUpdate` and `NativeAlerts` QML singletons. Each returns the instance the
 * host published through `setShared`. Without one, each builds an inert instance with the QML
 * engine as parent. Both kinds are marked C++-owned, so the JavaScript engine never deletes them.
 */
#include "host/services/native_qml.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace lumora {

UpdateController* AppUpdateForeign::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine)
{
    if (UpdateController* shared = UpdateController::shared()) {
        // C++ ownership stops QML's garbage collector from deleting the host's controller, which
        // `NativeServices` owns.
        QJSEngine::setObjectOwnership(shared, QJSEngine::CppOwnership);
        return shared;
    }
    Q_UNUSED(jsEngine);
    // Outside the native host: no updater, no process service.
    auto* inert = new UpdateController(Platform(Platform::compiledFor(), false), nullptr, nullptr,
                                       qmlEngine);
    // The inert controller is given no updater or process service, and the QML engine is passed as
    // its parent.
    QJSEngine::setObjectOwnership(inert, QJSEngine::CppOwnership);
    return inert;
}

LocalAlerts* NativeAlertsForeign::create(QQmlEngine* qmlEngine, QJSEngine*)
{
    if (LocalAlerts* shared = LocalAlerts::shared()) {
        QJSEngine::setObjectOwnership(shared, QJSEngine::CppOwnership);
        return shared;
    }
    // Outside the native host there are no alerts.
    auto* inert = new LocalAlerts(Platform(Platform::compiledFor(), false), nullptr, nullptr, {}, qmlEngine);
    // No notification service is passed to the inert alerts object either.
    QJSEngine::setObjectOwnership(inert, QJSEngine::CppOwnership);
    return inert;
}

} // namespace lumora
