#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace lumora::shell {

// Which frame draws the screen.
enum class RouteLayout {
    App,     // the signed-in shell (sidebar or rail)
    Auth,    // the auth layout of sign-in, registration and reset
    Bare,    // the whole window (disabled, onboarding, privacy)
    Console, // the operators' console
};

// The guard of the route's branch of the tree.
enum class RouteGuard { None, App, Auth, Disabled, Onboarding, Console, ToHome };

// The route's own check below its branch guard.
enum class RouteCheck {
    None,
    Module,         // requireModule(module)
    AttendanceArea, // requireAttendanceArea; admins at "/attendance" itself go to startPage
    BonusRules,     // module payroll, then settings.manage or "/payroll"
    BranchHours,    // module branches, then always "/branches/$branchId"
    SettingsIndex,  // always "/lainnya"
    PaySettings,    // canSeePaySettings, else startPage
    Assistant,      // canUseAssistant, else startPage
};

// Which search values the route keeps.
enum class SearchRule {
    None,
    Login,
    Privacy,
    Notifications,
    Employees,
    AttendanceRecord,
    PayPeriod,
    ConsoleOverview,
    ConsoleOrganization,
    ConsoleActivity,
    ConsoleOrganizations,
    ConsoleUsers,
};

struct Route
{
    QString pattern; // "/kasbon/$advanceId": a segment starting with "$" is a parameter
    QString title;   // empty: none
    RouteLayout layout = RouteLayout::App;
    RouteGuard guard = RouteGuard::App;
    RouteCheck check = RouteCheck::None;
    QString module;
    SearchRule search = SearchRule::None;
    // Where the screen's QML lives when its feature has built it; until then
    // the route shows a plain state view with its title.
    QString screenUrl;
};

// Every route, in table order.
const QList<Route>& routes();
// The route with exactly this pattern; nullptr when none.
const Route* routeByPattern(const QString& pattern);

struct RouteMatch
{
    const Route* route = nullptr;
    QString path;
    QVariantMap params; // "advanceId" → "12"
};

// The route an address path shows; a literal segment wins over a parameter
// ("/kasbon/new" is not an advance). nullopt: no route (not found).
std::optional<RouteMatch> matchRoute(const QString& path);

// The search values the route accepts; the rest, and invalid values, are
// dropped.
QVariantMap sanitizeSearch(SearchRule rule, const QVariantMap& search);

// "Beranda" for "/", the detail title for "/kasbon/12", "Lumora" for
// anything unknown.
QString pageTitle(const QString& path);
// The exact title of a path, without the prefix rules; empty when none.
QString exactTitle(const QString& path);
// The title a path gets from the detail prefixes only; empty when none.
QString prefixTitle(const QString& path);

} // namespace lumora::shell
