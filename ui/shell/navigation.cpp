/*
 * Builds the navigation a user sees from a static catalogue merged with the feature registry.
 * navItem resolves a key to an entry, and a registered feature's entry replaces the catalogue row.
 * filterNavItems turns a role's key list into the entries the user may open, keeping the list's
 * order and gating each entry by module or by a special rule. desktopNavigation, startPage and the
 * quick-create menu are all built on these two functions. requireModule and requireAttendanceArea
 * reuse startPage as the redirect target when a guard turns a user away.
 */
#include "ui/shell/navigation.h"

#include "ui/shell/feature_registry.h"

#include <QUrlQuery>

namespace lumora::shell {

using permissions::hasModule;
using permissions::hasPermission;
using permissions::roleKind;

namespace {

// A row with an empty path (team, catat) gets its target elsewhere; an empty module means
// filterNavItems decides by a special rule. "kasbon" has no row, so it resolves only when the
// feature registry provides it.
struct CatalogueRow
{
    const char* key;
    const char* path;
    const char* module;
    const char* label;
    const char* icon;
};

// The shell's own entries and those of areas still to be built; a feature's
// registered entry replaces its row. Icon names are those of the embedded
// icon set.
const CatalogueRow Catalogue[] = {
    {"home", "/", "home", "Beranda", "house"},
    {"attendance", "/attendance", "attendance", "Absen", "clock"},
    {"jobs", "/jobs", "jobs", "Pekerjaan", "briefcase"},
    {"transactions", "/transaksi", "transactions", "Transaksi", "receipt"},
    {"payroll", "/payroll", "payroll", "Gaji", "wallet2"},
    {"reports", "/laporan", "reports", "Laporan", "file-earmark-text"},
    {"more", "/lainnya", "", "Lainnya", "grid"},
    {"team", "", "", "Tim", "people"},
    {"catat", "", "", "Catat", "plus-lg"},
    {"branches", "/branches", "branches", "Cabang dan jam kerja", "geo-alt"},
    {"pay_settings", "/settings/payroll", "", "Aturan gaji", "sliders"},
    {"roles", "/roles", "roles", "Peran dan akses", "shield"},
    {"assistant", "/asisten-ai", "", "Asisten AI", "robot"},
    {"audit", "/audit", "audit", "Riwayat perubahan", "clock-history"},
};

// SkipEmptyParts means doubled or trailing spaces in a key list never yield an empty key.
QStringList split(const char* keys)
{
    return QString::fromLatin1(keys).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The quick-create entries of areas still to be built.
QHash<QString, QuickCreateEntry> builtInQuickCreate(const CurrentUser& user)
{
    // These wrap the Latin-1 literals for the permission checks below.
    const auto perm = [&](const char* key) { return hasPermission(user, QString::fromLatin1(key)); };
    const auto mod = [&](const char* key) { return hasModule(user, QString::fromLatin1(key)); };
    QHash<QString, QuickCreateEntry> entries;
    // Both the module and the permission are required. The search {new: 1} produces
    // "/employees?new=1", which the Employees search rule keeps as "new" = "1".
    if (mod("employees") && perm("employee.create"))
        entries.insert(QStringLiteral("employee"),
                       {QStringLiteral("employee"), QStringLiteral("Karyawan baru"), QStringLiteral("/employees"),
                        {{QStringLiteral("new"), 1}}, QStringLiteral("person-plus")});
    return entries;
}

} // namespace

// Returns the bare path when there are no search values. Otherwise each value is converted with
// toString and encoded in the map's key order, so {new: 1} on "/employees" gives
// "/employees?new=1".
QString QuickCreateEntry::address() const
{
    if (search.isEmpty())
        return path;
    QUrlQuery query;
    for (auto it = search.cbegin(); it != search.cend(); ++it)
        query.addQueryItem(it.key(), it.value().toString());
    return path + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

// The finished address is included so the QML side needs no query building of its own.
QVariantMap QuickCreateEntry::toVariantMap() const
{
    return {{QStringLiteral("key"), key},     {QStringLiteral("label"), label},
            {QStringLiteral("path"), path},   {QStringLiteral("search"), search},
            {QStringLiteral("icon"), icon},   {QStringLiteral("address"), address()}};
}

QStringList quickCreateOrder()
{
    return split("transaction job kasbon employee");
}

// The registry's entries are inserted after the built-ins, so a feature entry with the same key
// overwrites one. Keys absent from quickCreateOrder are dropped, and the result follows that
// order.
QList<QuickCreateEntry> quickCreateEntries(const CurrentUser& user)
{
    QHash<QString, QuickCreateEntry> available = builtInQuickCreate(user);
    available.insert(FeatureRegistry::instance().quickCreateEntries(user));
    QList<QuickCreateEntry> entries;
    for (const QString& key : quickCreateOrder()) {
        if (available.contains(key))
            entries.append(available.value(key));
    }
    return entries;
}

bool showsQuickCreate(const CurrentUser& user)
{
    // Only the Admin role gets the menu, and only when at least one entry survives the permission
    // checks.
    return roleKind(user) == RoleKind::Admin && !quickCreateEntries(user).isEmpty();
}

QVariantMap NavItem::toVariantMap() const
{
    return {{QStringLiteral("key"), key},       {QStringLiteral("path"), path},
            {QStringLiteral("module"), module}, {QStringLiteral("label"), label},
            {QStringLiteral("icon"), icon},     {QStringLiteral("group"), group},
            {QStringLiteral("opensQuickCreate"), opensQuickCreate}};
}

// A registered entry is always moved into the "main" group. A catalogue row sets opensQuickCreate
// only for "catat". An unknown key yields a default item whose empty key tells filterNavItems to
// drop it.
NavItem navItem(const QString& key)
{
    if (const std::optional<NavItem> registered = FeatureRegistry::instance().navItem(key)) {
        NavItem item = *registered;
        item.group = QStringLiteral("main");
        return item;
    }
    for (const CatalogueRow& row : Catalogue) {
        if (key == QLatin1String(row.key)) {
            // Labels are read as UTF-8 and the other fields as Latin-1.
            NavItem item{QString::fromLatin1(row.key), QString::fromLatin1(row.path),
                         QString::fromLatin1(row.module), QString::fromUtf8(row.label),
                         QString::fromLatin1(row.icon), QStringLiteral("main"), key == QLatin1String("catat")};
            return item;
        }
    }
    return {};
}

// Employee, and any kind that returns no list inside the switch, falls through to the default list
// after it.
QStringList startList(RoleKind kind)
{
    switch (kind) {
    case RoleKind::Admin: return split("home team catat payroll more");
    case RoleKind::Supervisor: return split("home team attendance payroll more");
    case RoleKind::Cashier: return split("home transactions attendance payroll more");
    case RoleKind::Employee: break;
    }
    return split("home jobs attendance payroll more");
}

QStringList desktopMainList(RoleKind kind)
{
    switch (kind) {
    case RoleKind::Admin: return split("home team jobs kasbon transactions payroll reports");
    case RoleKind::Supervisor: return split("home attendance team jobs kasbon payroll");
    case RoleKind::Cashier: return split("home attendance transactions kasbon payroll");
    case RoleKind::Employee: break;
    }
    return split("home attendance jobs kasbon payroll");
}

QStringList extraAreas()
{
    return split("jobs kasbon transactions reports team");
}

QStringList settingsItems()
{
    return split("branches pay_settings roles assistant audit");
}

// The employee list wins over the attendance review when the user has both modules.
QString teamTarget(const CurrentUser& user)
{
    if (hasModule(user, QStringLiteral("employees")))
        return QStringLiteral("/employees");
    if (hasModule(user, QStringLiteral("attendance_review")))
        return QStringLiteral("/attendance/review");
    return {};
}

// Keys are processed in the given order. Keys that resolve to nothing are skipped, so a list may
// come back shorter than keys.
QList<NavItem> filterNavItems(const CurrentUser& user, const QStringList& keys)
{
    QList<NavItem> kept;
    for (const QString& key : keys) {
        NavItem item = navItem(key);
        if (item.key.isEmpty())
            continue;
        bool keep = false;
        // "more" is always kept, and so is the desktop settings "more" added separately.
        if (key == QLatin1String("more")) {
            keep = true;
        } else if (key == QLatin1String("catat")) {
            keep = showsQuickCreate(user);
        } else if (key == QLatin1String("team")) {
            // The team entry takes the concrete target here, so startPage and the menus see a real
            // path.
            item.path = teamTarget(user);
            // The module is set to match the chosen path. When the path is empty it reads
            // attendance_review, but the item is dropped anyway.
            item.module = item.path == QLatin1String("/employees") ? QStringLiteral("employees")
                                                                   : QStringLiteral("attendance_review");
            keep = !item.path.isEmpty();
        } else if (key == QLatin1String("pay_settings")) {
            keep = permissions::canSeePaySettings(user);
        } else if (key == QLatin1String("assistant")) {
            keep = permissions::canUseAssistant(user);
        } else {
            // Every catalogue row with an empty module is handled by one of the branches above, so
            // catalogue entries reach this line only with a named module.
            keep = hasModule(user, item.module);
        }
        if (keep)
            kept.append(item);
    }
    return kept;
}

// Example: an Employee's main list is home, attendance, jobs, kasbon, payroll. The extras then add
// transactions, reports and team when the user may open them. For Admin, every extra key is
// already in the main list.
DesktopNavigation desktopNavigation(const CurrentUser& user)
{
    DesktopNavigation nav;
    const RoleKind kind = roleKind(user);
    nav.main = filterNavItems(user, desktopMainList(kind));
    for (const NavItem& extra : filterNavItems(user, extraAreas())) {
        const bool present = std::any_of(nav.main.cbegin(), nav.main.cend(),
                                         [&](const NavItem& item) { return item.key == extra.key; });
        if (!present)
            nav.main.append(extra);
    }
    // Settings entries are filtered like the main list and then regrouped. "more" is appended
    // unfiltered, so the settings list always ends with it.
    nav.settings = filterNavItems(user, settingsItems());
    for (NavItem& item : nav.settings)
        item.group = QStringLiteral("settings");
    NavItem more = navItem(QStringLiteral("more"));
    more.group = QStringLiteral("settings");
    nav.settings.append(more);
    return nav;
}

// The first start-list entry with a real path is used. "catat" has no path, "more" is skipped, and
// team carries its teamTarget path. For example, Admin lands on "/" when the home module is on.
QString startPage(const CurrentUser& user)
{
    for (const NavItem& item : filterNavItems(user, startList(roleKind(user)))) {
        if (!item.path.isEmpty() && item.key != QLatin1String("more"))
            return item.path;
    }
    // Without a start list entry: the first area the user may open, the team
    // list only as the employee list.
    for (const QString& key : split("team kasbon transactions reports audit roles branches payroll")) {
        // Here team always means "/employees", gated by the employees module, and never the
        // attendance review.
        NavItem item = navItem(key);
        if (key == QLatin1String("team")) {
            item.path = QStringLiteral("/employees");
            item.module = QStringLiteral("employees");
        }
        if (!item.path.isEmpty() && hasModule(user, item.module))
            return item.path;
    }
    // "/profile" is the last resort; its route carries no check.
    return QStringLiteral("/profile");
}

// A null user goes to "/". A missing module sends the user to their own start page instead of the
// requested screen.
std::optional<QString> requireModule(const CurrentUser& user, const QString& module)
{
    if (user.isNull())
        return QStringLiteral("/");
    if (!hasModule(user, module))
        return startPage(user);
    return std::nullopt;
}

std::optional<QString> requireAttendanceArea(const CurrentUser& user)
{
    if (user.isNull())
        return QStringLiteral("/");
    // Either attendance module alone is enough to open the attendance screens.
    if (!hasModule(user, QStringLiteral("attendance")) && !hasModule(user, QStringLiteral("attendance_review")))
        return startPage(user);
    return std::nullopt;
}

} // namespace lumora::shell
