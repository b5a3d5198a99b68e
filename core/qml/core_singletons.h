/*
 * Registers foreign QML singletons named Session, Permissions and Api whose create functions
 * return the existing ClientCore objects, and exposes the session states enum as the uncreatable
 * SessionState type. The gadget structs only carry registration macros.
 */
#pragma once

#include "core/api_client.h"
#include "core/permissions_model.h"
#include "core/session.h"
#include "core/session_state.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora::qml {

// Session, Permissions and Api are the objects of the running ClientCore.

struct SessionSingleton
{
    // QML_FOREIGN makes the registered type the named class, so QML sees that class's own
    // properties.
    Q_GADGET
    QML_FOREIGN(lumora::Session)
    QML_NAMED_ELEMENT(Session)
    QML_SINGLETON
public:
    static lumora::Session* create(QQmlEngine*, QJSEngine*);
};

struct PermissionsSingleton
{
    Q_GADGET
    QML_FOREIGN(lumora::PermissionsModel)
    QML_NAMED_ELEMENT(Permissions)
    QML_SINGLETON
public:
    static lumora::PermissionsModel* create(QQmlEngine*, QJSEngine*);
};

struct ApiSingleton
{
    Q_GADGET
    QML_FOREIGN(lumora::ApiClient)
    QML_NAMED_ELEMENT(Api)
    QML_SINGLETON
public:
    static lumora::ApiClient* create(QQmlEngine*, QJSEngine*);
};

// SessionState.SignedIn, SessionState.Disabled, ...
struct SessionStateForeign
{
    // QML may read the enum values but cannot instantiate the type.
    Q_GADGET
    QML_FOREIGN(lumora::SessionStates)
    QML_NAMED_ELEMENT(SessionState)
    QML_UNCREATABLE("SessionState only holds the session states.")
};

} // namespace lumora::qml
