/*
 * Exposes the signed-in user's permission rules to QML by reading the session's current user on
 * every call and passing it to the free functions of the permissions namespace. Nothing is cached:
 * each getter re-reads, and the model's only state is a guarded pointer to the session. The
 * session's meChanged signal is forwarded as changed, the NOTIFY of every property, so bindings
 * re-evaluate when the user changes.
 */
#include "core/permissions_model.h"

#include "core/permissions.h"
#include "core/session.h"

namespace lumora {

namespace p = permissions;

PermissionsModel::PermissionsModel(Session* session, QObject* parent) : QObject(parent), m_session(session)
{
    // Without a session no connection is made, and nothing here emits changed.
    if (m_session)
        connect(m_session, &Session::meChanged, this, &PermissionsModel::changed);
}

// A destroyed or absent session falls back to a default-constructed CurrentUser, so getters answer
// for nobody instead of dereferencing null.
static CurrentUser userOf(const QPointer<Session>& session)
{
    return session ? session->currentUser() : CurrentUser();
}

QString PermissionsModel::roleKind() const { return p::roleKindName(p::roleKind(userOf(m_session))); }
QStringList PermissionsModel::permissions() const { return userOf(m_session).permissions(); }
QStringList PermissionsModel::modules() const { return userOf(m_session).modules(); }
bool PermissionsModel::isPayrollManager() const { return p::isPayrollManager(userOf(m_session)); }
bool PermissionsModel::canUseAssistant() const { return p::canUseAssistant(userOf(m_session)); }
bool PermissionsModel::canSeePaySettings() const { return p::canSeePaySettings(userOf(m_session)); }
bool PermissionsModel::mustAttend() const { return p::mustAttend(userOf(m_session)); }
QString PermissionsModel::jobGrouping() const { return p::jobGrouping(userOf(m_session)); }
bool PermissionsModel::hasPermission(const QString& key) const { return p::hasPermission(userOf(m_session), key); }
bool PermissionsModel::hasModule(const QString& key) const { return p::hasModule(userOf(m_session), key); }

// The label lookups do not depend on the user.
QString PermissionsModel::groupLabel(const QString& group) const { return p::groupLabel(group); }
QString PermissionsModel::actionLabel(const QString& action) const { return p::actionLabel(action); }
QString PermissionsModel::moduleLabel(const QString& module) const { return p::moduleLabel(module); }

} // namespace lumora
