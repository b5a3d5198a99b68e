#pragma once

#include "core/current_user.h"
#include "core/query_key.h"
#include "ui/shell/navigation.h"
#include "ui/shell/route_table.h"

#include <QHash>
#include <QList>

#include <functional>

class QObject;

namespace lumora {
class ClientCore;
}

namespace lumora::shell {

// What the features add to the shell. Each feature fills it from one
// register function of its own (the build collects them, see
// lumora_feature() in cmake/LumoraModule.cmake): the shell's lists hold no
// feature's keys, paths or permissions. Screens need no entry: the route
// table names each route's file in the feature's QML module. Entries are
// keyed, so registering twice changes nothing.
class FeatureRegistry
{
public:
    using Prefetch = std::function<QList<QuerySpec>(const CurrentUser& user, const RouteMatch& match)>;
    using Shown = std::function<bool(const CurrentUser& user)>;
    using AddressBuilder = std::function<QString(const QString& id)>;
    using Companion = std::function<QObject*(ClientCore* core, QObject* parent)>;

    // The registry the running program reads (filled once at start).
    static FeatureRegistry& instance();

    // What entering the route with this pattern starts fetching, built from
    // the feature's own query descriptions.
    void addPrefetch(const QString& pattern, Prefetch prefetch);
    // A navigation entry; it takes the place of the shell's row with the
    // same key.
    void addNavItem(const NavItem& item);
    // An entry of the quick-create menu for the users shown accepts; its
    // place in the menu is the key's place in quickCreateOrder().
    void addQuickCreate(const QuickCreateEntry& entry, Shown shown);
    // How other screens link to one of the feature's records ("cash-advance"
    // → "/kasbon/<id>") without knowing its addresses.
    void addAddress(const QString& name, AddressBuilder build);
    // Cache options for every key under root (see setQueryOptions).
    void addCacheOptions(const QString& root, QueryOptionsRule rule);
    // Work that runs beside the signed-in shell rather than on one screen
    // (the clock-out reminder follows today's attendance wherever the user
    // is); made when the shell appears, owned by it and gone with it.
    void addShellCompanion(const QString& key, Companion make);

    QList<QuerySpec> prefetchesFor(const CurrentUser& user, const RouteMatch& match) const;
    std::optional<NavItem> navItem(const QString& key) const;
    // The registered quick-create entries user may see, by key.
    QHash<QString, QuickCreateEntry> quickCreateEntries(const CurrentUser& user) const;
    // "" when no feature registered name.
    QString address(const QString& name, const QString& id) const;
    // One of every registered companion, children of parent.
    QList<QObject*> makeShellCompanions(ClientCore* core, QObject* parent) const;

    // Forgets everything (tests that register their own).
    void clear();

private:
    struct QuickCreate
    {
        QuickCreateEntry entry;
        Shown shown;
    };

    QHash<QString, Prefetch> m_prefetches;
    QHash<QString, NavItem> m_navItems;
    QHash<QString, QuickCreate> m_quickCreate;
    QHash<QString, AddressBuilder> m_addresses;
    QHash<QString, Companion> m_companions;
};

} // namespace lumora::shell
