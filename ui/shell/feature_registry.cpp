/*
 * Holds what the features register with the shell, each kind in its own table keyed by name, key
 * or route pattern. The shell reads these tables to build prefetches, navigation, the quick-create
 * menu, record links and companions. A second add with the same key replaces the earlier entry.
 */
#include "ui/shell/feature_registry.h"

namespace lumora::shell {

FeatureRegistry& FeatureRegistry::instance()
{
    static FeatureRegistry registry;
    return registry;
}

void FeatureRegistry::addPrefetch(const QString& pattern, Prefetch prefetch)
{
    m_prefetches.insert(pattern, std::move(prefetch));
}

void FeatureRegistry::addNavItem(const NavItem& item)
{
    m_navItems.insert(item.key, item);
}

void FeatureRegistry::addQuickCreate(const QuickCreateEntry& entry, Shown shown)
{
    m_quickCreate.insert(entry.key, {entry, std::move(shown)});
}

void FeatureRegistry::addAddress(const QString& name, AddressBuilder build)
{
    m_addresses.insert(name, std::move(build));
}

void FeatureRegistry::addCacheOptions(const QString& root, QueryOptionsRule rule)
{
    // The rule goes to setQueryOptions and is not kept in this registry, so clear() leaves it in
    // place.
    setQueryOptions(root, std::move(rule));
}

QList<QuerySpec> FeatureRegistry::prefetchesFor(const CurrentUser& user, const RouteMatch& match) const
{
    const auto found = m_prefetches.constFind(match.route->pattern);
    // The lookup goes by the route's pattern, not its path, so one prefetch serves every id;
    // match.route must be set.
    return found == m_prefetches.cend() ? QList<QuerySpec>() : (*found)(user, match);
}

std::optional<NavItem> FeatureRegistry::navItem(const QString& key) const
{
    const auto found = m_navItems.constFind(key);
    return found == m_navItems.cend() ? std::nullopt : std::optional<NavItem>(*found);
}

QHash<QString, QuickCreateEntry> FeatureRegistry::quickCreateEntries(const CurrentUser& user) const
{
    QHash<QString, QuickCreateEntry> entries;
    for (const QuickCreate& item : m_quickCreate) {
        if (item.shown(user))
            entries.insert(item.entry.key, item.entry);
    }
    return entries;
}

QString FeatureRegistry::address(const QString& name, const QString& id) const
{
    const auto found = m_addresses.constFind(name);
    return found == m_addresses.cend() ? QString() : (*found)(id);
}

void FeatureRegistry::addShellCompanion(const QString& key, Companion make)
{
    m_companions.insert(key, std::move(make));
}

QList<QObject*> FeatureRegistry::makeShellCompanions(ClientCore* core, QObject* parent) const
{
    QList<QObject*> made;
    // Companions are made in hash order, not in order of registration; a factory that returns null
    // adds nothing.
    for (const Companion& make : m_companions) {
        if (QObject* companion = make(core, parent))
            made << companion;
    }
    return made;
}

// Assigns a fresh registry, emptying all five tables at once.
void FeatureRegistry::clear()
{
    *this = FeatureRegistry();
}

} // namespace lumora::shell
