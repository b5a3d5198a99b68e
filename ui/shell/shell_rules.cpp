/*
 * Stateless decision functions for the app shell. Window size and platform pick a layout. From the
 * layout and path they derive the rail presentation, the navigation root, the content width, the
 * active item and the header slots. Small text helpers cover badges, labels, the profile line and
 * image data URLs.
 */
#include "ui/shell/shell_rules.h"

#include "core/permissions.h"
#include "ui/shell/address.h"
#include "ui/shell/route_table.h"

#include <QJsonArray>

namespace lumora::shell {

namespace {

// Widths in px: desktop shows the sidebar from 1280, the phone layout applies when width or height
// is below 600, and the wide rail starts at 1000.
constexpr int SidebarFrom = 1280;
constexpr int PhoneBelow = 600;
constexpr int WideRailFrom = 1000;

// One segment below one of the lists.
bool isDetailOf(const QString& path, std::initializer_list<const char*> lists)
{
    for (const char* list : lists) {
        const QString prefix = QString::fromLatin1(list) + u'/';
        // This needs exactly one non-empty segment after the list. With /jobs, the path /jobs/42
        // matches, but /jobs, /jobs/ and /jobs/42/edit do not.
        if (path.startsWith(prefix) && path.size() > prefix.size() &&
            !path.mid(prefix.size()).contains(u'/'))
            return true;
    }
    return false;
}

} // namespace

QString layoutName(Layout layout)
{
    switch (layout) {
    case Layout::Sidebar:
        return QStringLiteral("sidebar");
    case Layout::Rail:
        return QStringLiteral("rail");
    case Layout::Phone:
        return QStringLiteral("phone");
    }
    return {};
}

QString presentationName(Presentation shown)
{
    switch (shown) {
    case Presentation::None:
        return {};
    case Presentation::Split:
        return QStringLiteral("split");
    case Presentation::Screen:
        return QStringLiteral("screen");
    case Presentation::Nested:
        return QStringLiteral("nested");
    }
    return {};
}

Layout layoutFor(int width, int height, const Platform& platform)
{
    // A desktop build shows the sidebar from 1280 px whatever the height;
    // phone builds never do.
    const bool desktop = platform.isDesktop();
    // For example, desktop 1100×700 gives Rail and desktop 1300×400 gives Sidebar. A phone build
    // at 700×700 gives Rail, but at 1300×500 it gives Phone because the height is below 600.
    if (desktop && width >= SidebarFrom)
        return Layout::Sidebar;
    if (desktop || (width >= PhoneBelow && height >= PhoneBelow))
        return Layout::Rail;
    return Layout::Phone;
}

bool isWideRail(int width, int height, const Platform& platform)
{
    // A wide rail must also be landscape: desktop 1100×800 is wide, while 1100×1200 is a plain
    // rail.
    return layoutFor(width, height, platform) == Layout::Rail && width >= WideRailFrom &&
           width > height;
}

Presentation presentationFor(int width, int height, const Platform& platform, const QString& path,
                             const QStringList& railRoots)
{
    if (layoutFor(width, height, platform) != Layout::Rail)
        return Presentation::None;
    // Split appears only on a wide rail, for the three lists and their one-segment details.
    // /jobs/new is excluded because isDetailOf would otherwise count it as a detail of /jobs.
    if (isWideRail(width, height, platform) && path != u"/jobs/new") {
        for (const char* list : {"/employees", "/jobs", "/transaksi"}) {
            if (path == QLatin1String(list) || isDetailOf(path, {list}))
                return Presentation::Split;
        }
    }
    // Any rail path not among railRoots shows nested, for example a detail on a rail too narrow to
    // split.
    if (railRoots.contains(path))
        return Presentation::Screen;
    return Presentation::Nested;
}

bool isNavigationRoot(Layout layout, const QString& path, const QStringList& mainTargets,
                      const QStringList& settingsTargets)
{
    // /lainnya is a root in every layout; settings targets, /profile and branch details are roots
    // only in the sidebar.
    if (mainTargets.contains(path) || path == u"/lainnya")
        return true;
    if (layout != Layout::Sidebar)
        return false;
    return settingsTargets.contains(path) || path == u"/profile" || isDetailOf(path, {"/branches"});
}

WidthClass widthClassFor(Layout layout, const QString& path)
{
    // Order matters. The sidebar widens one-segment details of these lists first, except
    // /payroll/bonus, which falls through to the narrow list. Off the sidebar every /payroll/ page
    // is wide, bonus included.
    if (layout == Layout::Sidebar && path != u"/payroll/bonus" &&
        isDetailOf(path, {"/employees", "/payroll", "/roles", "/branches"}))
        return WidthClass::Wide;
    if (layout != Layout::Sidebar && path.startsWith(QStringLiteral("/payroll/")))
        return WidthClass::Wide;
    static const QStringList narrow = {
        QStringLiteral("/jobs/new"),         QStringLiteral("/kasbon/new"),
        QStringLiteral("/transaksi/new"),    QStringLiteral("/profile"),
        QStringLiteral("/notifications"),    QStringLiteral("/settings"),
        QStringLiteral("/settings/payroll"), QStringLiteral("/payroll/bonus"),
        QStringLiteral("/lainnya"),          QStringLiteral("/asisten-ai"),
    };
    if (narrow.contains(path))
        return WidthClass::Narrow;
    // For pages not listed above, an exact route title makes them wide, a prefix title makes them
    // narrow, and an untitled path is wide.
    if (!exactTitle(path).isEmpty())
        return WidthClass::Wide;
    if (!prefixTitle(path).isEmpty())
        return WidthClass::Narrow;
    return WidthClass::Wide;
}

int contentWidth(Layout layout, WidthClass widthClass)
{
    // A narrow page is 720 everywhere; a wide page is 1280 in the sidebar and 1120 otherwise.
    if (widthClass == WidthClass::Narrow)
        return 720;
    return layout == Layout::Sidebar ? 1280 : 1120;
}

bool pathMatchesTarget(const QString& path, const QString& target)
{
    if (target.isEmpty())
        return false;
    // Pages under /attendance/review never activate the /attendance target, even though
    // pathIsUnder would cover them.
    if (target == u"/attendance" && pathIsUnder(path, QStringLiteral("/attendance/review")))
        return false;
    return pathIsUnder(path, target);
}

QString activeItem(Layout layout, const QString& path, const QList<NavEntry>& main,
                   const QList<NavEntry>& settings, const QString& teamTarget)
{
    // Bonus pages highlight pay_settings in the sidebar when the settings list has it, and
    // otherwise more.
    if (pathIsUnder(path, QStringLiteral("/payroll/bonus"))) {
        if (layout == Layout::Sidebar) {
            for (const NavEntry& item : settings) {
                if (item.key == u"pay_settings")
                    return item.key;
            }
        }
        return QStringLiteral("more");
    }
    if (teamTarget == u"/employees" && pathIsUnder(path, QStringLiteral("/attendance/review")))
        return QStringLiteral("team");
    // The first match wins, main before settings, in list order.
    for (const QList<NavEntry>* list : {&main, &settings}) {
        for (const NavEntry& item : *list) {
            if (pathMatchesTarget(path, item.path))
                return item.key;
        }
    }
    // These remaining areas fall under more, and an unmatched path returns empty.
    for (const char* area : {"/profile", "/asisten-ai", "/privacy", "/lainnya"}) {
        if (pathIsUnder(path, QLatin1String(area)))
            return QStringLiteral("more");
    }
    return {};
}

bool itemShownActive(const QString& key, const QString& activeKey, const QString& path)
{
    if (key.isEmpty() || key != activeKey)
        return false;
    return !(key == u"more" && pathIsUnder(path, QStringLiteral("/profile")));
}

QString unreadBadgeText(int unread)
{
    if (unread <= 0)
        return {};
    // For example, 0 or -3 give empty, 42 gives "42", and 150 gives "99+".
    return unread > 99 ? QStringLiteral("99+") : QString::number(unread);
}

QString bellAccessibleName(int unread)
{
    const QString badge = unreadBadgeText(unread);
    if (badge.isEmpty())
        return QStringLiteral("Notifikasi");
    // With 5 unread the name is "Notifikasi, 5 belum dibaca".
    return QStringLiteral("Notifikasi, ") + badge + QStringLiteral(" belum dibaca");
}

QString appearanceLabel(const QString& choice)
{
    if (choice == u"light")
        return QStringLiteral("Terang");
    if (choice == u"dark")
        return QStringLiteral("Gelap");
    // Any other choice, empty included, gets this label.
    return QStringLiteral("Ikuti sistem");
}

QString imageDataUrl(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QByteArray type = "image/png";
    // Only the leading bytes choose the type; anything unmatched is labelled image/png.
    if (bytes.startsWith("\xFF\xD8"))
        type = "image/jpeg";
    else if (bytes.startsWith("RIFF"))
        type = "image/webp";
    return QString::fromLatin1("data:" + type + ";base64," + bytes.toBase64());
}

bool profileLineNeedsBranch(const CurrentUser& user)
{
    // Admins always show the organization; others need the branch list only when their employee
    // record has a branchId.
    return !user.isNull() && permissions::roleKind(user) != permissions::RoleKind::Admin &&
           !user.employee().value(QStringLiteral("branchId")).toString().isEmpty();
}

QString profileLine(const CurrentUser& user, const QJsonObject& organizationCurrent)
{
    QString place = user.organizationName();
    if (profileLineNeedsBranch(user)) {
        const QString branchId = user.employee().value(QStringLiteral("branchId")).toString();
        for (const QJsonValue& branch :
             organizationCurrent.value(QStringLiteral("branches")).toArray()) {
            if (branch.toObject().value(QStringLiteral("id")).toString() == branchId) {
                const QString name = branch.toObject().value(QStringLiteral("name")).toString();
                // A matching branch with an empty name keeps the organization's name, and the loop
                // stops at the first id match either way.
                if (!name.isEmpty())
                    place = name;
                break;
            }
        }
    }
    QStringList parts;
    // Empty parts are dropped, so a missing place leaves the role alone, and both missing give an
    // empty string.
    for (const QString& part : {user.roleName(), place}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(" · "));
}

HeaderSlots headerSlots(Layout layout, Presentation shown, bool navigationRoot)
{
    switch (layout) {
    case Layout::Sidebar:
        // In the sidebar the title slot is open only off navigation roots, and badge and actions
        // are always open. The rail opens title, subtitle and actions on nested screens only.
        return HeaderSlots{!navigationRoot, false, true, true};
    case Layout::Rail:
        if (shown == Presentation::Nested)
            return HeaderSlots{true, true, false, true};
        return {};
    case Layout::Phone:
        return {};
    }
    return {};
}

} // namespace lumora::shell
