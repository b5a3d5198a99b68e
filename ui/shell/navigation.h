#pragma once

#include "core/current_user.h"
#include "core/permissions.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// The navigation: which areas a role sees where, the quick-create menu, and
// the page a user starts on. Areas whose feature is built come from the
// feature registry; the rows here stand for the areas still to be built.
namespace lumora::shell {

using permissions::RoleKind;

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
// The menu's order, by entry key.
QStringList quickCreateOrder();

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

// The entry for key: a feature's, else the shell's own (empty item for an
// unknown key).
NavItem navItem(const QString& key);
QStringList startList(RoleKind kind);
QStringList desktopMainList(RoleKind kind);
QStringList extraAreas();
QStringList settingsItems();

// "/employees", "/attendance/review", or empty when the user has neither.
QString teamTarget(const CurrentUser& user);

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

} // namespace lumora::shell
