#include "core/permissions_model.h"

#include "core/permissions.h"
#include "core/session.h"

namespace lumora {

namespace p = permissions;

namespace {

QVariantList toList(const QList<p::NavItem>& items)
{
    QVariantList out;
    for (const p::NavItem& item : items)
        out << item.toVariantMap();
    return out;
}

} // namespace

PermissionsModel::PermissionsModel(Session* session, QObject* parent) : QObject(parent), m_session(session)
{
    if (m_session)
        connect(m_session, &Session::meChanged, this, &PermissionsModel::changed);
}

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
QString PermissionsModel::teamTarget() const { return p::teamTarget(userOf(m_session)); }
bool PermissionsModel::mustAttend() const { return p::mustAttend(userOf(m_session)); }
QString PermissionsModel::jobGrouping() const { return p::jobGrouping(userOf(m_session)); }
bool PermissionsModel::showsQuickCreate() const { return p::showsQuickCreate(userOf(m_session)); }
QString PermissionsModel::startPage() const { return p::startPage(userOf(m_session)); }

QVariantList PermissionsModel::quickCreateEntries() const
{
    QVariantList out;
    for (const p::QuickCreateEntry& entry : p::quickCreateEntries(userOf(m_session)))
        out << entry.toVariantMap();
    return out;
}

QVariantList PermissionsModel::startItems() const
{
    const CurrentUser user = userOf(m_session);
    return toList(p::filterNavItems(user, p::startList(p::roleKind(user))));
}

QVariantList PermissionsModel::desktopMain() const
{
    return toList(p::desktopNavigation(userOf(m_session)).main);
}

QVariantList PermissionsModel::desktopSettings() const
{
    return toList(p::desktopNavigation(userOf(m_session)).settings);
}

bool PermissionsModel::hasPermission(const QString& key) const { return p::hasPermission(userOf(m_session), key); }
bool PermissionsModel::hasModule(const QString& key) const { return p::hasModule(userOf(m_session), key); }

QString PermissionsModel::requireModule(const QString& module) const
{
    return p::requireModule(userOf(m_session), module).value_or(QString());
}

QString PermissionsModel::requireAttendanceArea() const
{
    return p::requireAttendanceArea(userOf(m_session)).value_or(QString());
}

QString PermissionsModel::groupLabel(const QString& group) const { return p::groupLabel(group); }
QString PermissionsModel::actionLabel(const QString& action) const { return p::actionLabel(action); }
QString PermissionsModel::moduleLabel(const QString& module) const { return p::moduleLabel(module); }

} // namespace lumora
