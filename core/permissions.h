#pragma once

#include "core/current_user.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace lumora::permissions {

enum class RoleKind { Admin, Supervisor, Cashier, Employee };

QString roleKindName(RoleKind kind); // "admin", "supervisor", "cashier", "employee"

bool hasPermission(const CurrentUser& user, const QString& key);
bool hasModule(const CurrentUser& user, const QString& key);
RoleKind roleKind(const CurrentUser& user);
bool isPayrollManager(const CurrentUser& user);
bool canUseAssistant(const CurrentUser& user);
bool canSeePaySettings(const CurrentUser& user);
// "/employees", "/attendance/review", or empty when the user has neither.
QString teamTarget(const CurrentUser& user);
bool mustAttend(const CurrentUser& user);
// "person" or "date".
QString jobGrouping(const CurrentUser& user);

struct QuickCreateEntry
{
    QString key;   // transaction, job, kasbon, employee
    QString label;
    QString path;
    QVariantMap search; // e.g. {new: 1} for the employee entry
    QString icon;

    QString address() const; // path with the search values
    QVariantMap toVariantMap() const;
};
QList<QuickCreateEntry> quickCreateEntries(const CurrentUser& user);
bool showsQuickCreate(const CurrentUser& user);

struct NavItem
{
    QString key;
    QString path;   // empty for catat (opens the quick-create menu)
    QString module; // empty: not gated by a module
    QString label;
    QString icon;   // icon name of the embedded icon set
    QString group;  // "main" or "settings" in the desktop navigation
    bool opensQuickCreate = false;

    QVariantMap toVariantMap() const;
    bool operator==(const NavItem&) const = default;
};

// The catalogue entry for key (empty item for an unknown key).
NavItem navItem(const QString& key);
QStringList startList(RoleKind kind);
QStringList desktopMainList(RoleKind kind);
QStringList extraAreas();
QStringList settingsItems();

QList<NavItem> filterNavItems(const CurrentUser& user, const QStringList& keys);

struct DesktopNavigation
{
    QList<NavItem> main;
    QList<NavItem> settings; // ends with "more"
};
DesktopNavigation desktopNavigation(const CurrentUser& user);

QString startPage(const CurrentUser& user);

// The redirect a guard applies, or nullopt to let the screen open. A null
// user (none known) goes to "/".
std::optional<QString> requireModule(const CurrentUser& user, const QString& module);
std::optional<QString> requireAttendanceArea(const CurrentUser& user);

// Labels; the key itself when it has none.
QString groupLabel(const QString& group);
QString actionLabel(const QString& action);
QString moduleLabel(const QString& module);
// The group and action parts of a permission key ("cash_advance", "approve").
QString permissionGroup(const QString& key);
QString permissionAction(const QString& key);

} // namespace lumora::permissions
