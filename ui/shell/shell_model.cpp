/*
 * Exposes the shell rules to QML as properties computed from the window size, the shown path, the
 * build platform and the signed-in user. Setting width or height recomputes the cached layout.
 * Setting the path only signals a change, because the layout depends on size and platform alone.
 * Every other property is recomputed on each read from these inputs and the user's desktop
 * navigation. All of them share the changed signal, which also fires when the session's user
 * changes.
 */
#include "ui/shell/shell_model.h"

#include "core/client_core.h"
#include "core/permissions.h"
#include "ui/shell/navigation.h"
#include "core/session.h"
#include "ui/common/texts.h"

namespace lumora::shell {

namespace perm = lumora::permissions;

namespace {

// Reduces items to key/path pairs for activeItem and keeps items whose path is empty.
QList<NavEntry> entries(const QList<NavItem>& items)
{
    QList<NavEntry> out;
    for (const NavItem& item : items)
        out.append(NavEntry{item.key, item.path});
    return out;
}

// Drops empty paths, so items without a target never count as roots.
QStringList targets(const QList<NavItem>& items)
{
    QStringList out;
    for (const NavItem& item : items) {
        if (!item.path.isEmpty())
            out << item.path;
    }
    return out;
}

// Without a client core this yields a default-constructed CurrentUser.
CurrentUser userOf(ClientCore* core)
{
    return core ? core->session()->currentUser() : CurrentUser();
}

} // namespace

// m_core is a QPointer, so once the core is destroyed core() returns null and every getter falls
// back to a default user.
ShellModel::ShellModel(QObject* parent) : QObject(parent), m_core(ClientCore::instance())
{
    if (m_core)
        connect(m_core->session(), &Session::meChanged, this, &ShellModel::changed);
}

ClientCore* ShellModel::core() const
{
    return m_core;
}

void ShellModel::setWidth(int width)
{
    // Setting the same value again emits nothing.
    if (m_width == width)
        return;
    m_width = width;
    emit inputsChanged();
    recompute();
}

void ShellModel::setHeight(int height)
{
    if (m_height == height)
        return;
    m_height = height;
    emit inputsChanged();
    recompute();
}

void ShellModel::setPath(const QString& path)
{
    if (m_path == path)
        return;
    // The path does not feed m_layout, so there is no recompute here; every path-dependent getter
    // reads m_path directly.
    m_path = path;
    emit inputsChanged();
    emit changed();
}

// There is no equality check, so every call recomputes and emits changed.
void ShellModel::setPlatform(const Platform& platform)
{
    m_platform = platform;
    recompute();
}

void ShellModel::recompute()
{
    // Getters that use m_layout see a new value only after recompute; it starts as Rail before the
    // first size arrives.
    m_layout = layoutFor(m_width, m_height, m_platform);
    emit changed();
}

bool ShellModel::wideRail() const
{
    return isWideRail(m_width, m_height, m_platform);
}

QStringList ShellModel::railRoots() const
{
    QStringList roots = targets(desktopNavigation(userOf(core())).main);
    // The rail also treats /lainnya as a root screen; for example, main targets /jobs and
    // /employees give [/jobs, /employees, /lainnya].
    roots << QStringLiteral("/lainnya");
    return roots;
}

Presentation ShellModel::presentationValue() const
{
    return presentationFor(m_width, m_height, m_platform, m_path, railRoots());
}

QString ShellModel::presentation() const
{
    return presentationName(presentationValue());
}

bool ShellModel::navigationRoot() const
{
    const auto nav = desktopNavigation(userOf(core()));
    // Settings targets make a root only in the sidebar layout.
    return isNavigationRoot(m_layout, m_path, targets(nav.main), targets(nav.settings));
}

int ShellModel::contentWidth() const
{
    return shell::contentWidth(m_layout, widthClassFor(m_layout, m_path));
}

bool ShellModel::wideContent() const
{
    return widthClassFor(m_layout, m_path) == WidthClass::Wide;
}

QString ShellModel::activeItem() const
{
    const CurrentUser user = userOf(core());
    const auto nav = desktopNavigation(user);
    return shell::activeItem(m_layout, m_path, entries(nav.main), entries(nav.settings),
                             teamTarget(user));
}

bool ShellModel::isActive(const QString& key) const
{
    return itemShownActive(key, activeItem(), m_path);
}

QVariantList ShellModel::mainItems() const
{
    QVariantList out;
    for (const NavItem& item : desktopNavigation(userOf(core())).main)
        out << item.toVariantMap();
    return out;
}

QVariantList ShellModel::settingsItems() const
{
    QVariantList out;
    for (const NavItem& item : desktopNavigation(userOf(core())).settings) {
        if (item.key != u"more")
            out << item.toVariantMap();
    }
    return out;
}

bool ShellModel::showsQuickCreate() const
{
    return shell::showsQuickCreate(userOf(core()));
}

QVariantList ShellModel::quickCreateEntries() const
{
    QVariantList out;
    for (const QuickCreateEntry& entry : shell::quickCreateEntries(userOf(core())))
        out << entry.toVariantMap();
    return out;
}

QVariantMap ShellModel::headerSlots() const
{
    // presentationValue and navigationRoot each rebuild the navigation lists for this one map.
    const HeaderSlots allowed = shell::headerSlots(m_layout, presentationValue(), navigationRoot());
    return {{QStringLiteral("title"), allowed.title},
            {QStringLiteral("subtitle"), allowed.subtitle},
            {QStringLiteral("badge"), allowed.badge},
            {QStringLiteral("actions"), allowed.actions}};
}

bool ShellModel::showsHeader() const
{
    // Phone layouts get Presentation::None, so they never show the header.
    return m_layout == Layout::Sidebar || presentationValue() == Presentation::Nested;
}

QString ShellModel::initials() const
{
    const CurrentUser user = userOf(core());
    // A missing profile or displayName gives an empty name to texts::initials.
    const QString name =
        user.json().value(QStringLiteral("profile")).toObject().value(QStringLiteral("displayName")).toString();
    return texts::initials(name);
}

bool ShellModel::adminAvatar() const
{
    const CurrentUser user = userOf(core());
    return !user.isNull() && perm::roleKind(user) == perm::RoleKind::Admin;
}

QStringList ShellModel::preloadPaths() const
{
    const CurrentUser user = userOf(core());
    if (user.isNull())
        return {};
    QStringList paths;
    const auto add = [&paths](const QList<NavItem>& items) {
        for (const NavItem& item : items) {
            // The contains check skips paths already taken from the start list, so desktop main
            // targets only add what is new.
            if (!item.path.isEmpty() && item.path != u"/laporan" && !paths.contains(item.path))
                paths << item.path;
        }
    };
    add(filterNavItems(user, startList(perm::roleKind(user))));
    add(filterNavItems(user, desktopMainList(perm::roleKind(user))));
    return paths;
}

} // namespace lumora::shell
