#pragma once

#include "host/services/local_alerts.h"
#include "host/services/update_controller.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora {

// AppUpdate: the shared update state, the prompt's texts and the commands of
// the update flow for QML. The host publishes its controller with
// UpdateController::setShared before loading QML; without a host (a QML
// engine in a tool or test) the update flow is simply not supported.
struct AppUpdateForeign
{
    Q_GADGET
    QML_FOREIGN(lumora::UpdateController)
    QML_NAMED_ELEMENT(AppUpdate)
    QML_SINGLETON

public:
    static UpdateController* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
};

// NativeAlerts: local alerts for new notifications (phone builds only; on
// desktop builds `available` is false and every call does nothing).
struct NativeAlertsForeign
{
    Q_GADGET
    QML_FOREIGN(lumora::LocalAlerts)
    QML_NAMED_ELEMENT(NativeAlerts)
    QML_SINGLETON

public:
    static LocalAlerts* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
};

} // namespace lumora
