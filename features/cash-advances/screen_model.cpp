/*
 * Base of the feature's screen models: it keeps the client core in a guarded pointer and follows
 * its session's meChanged. Every user or core change is routed to the subclass's onUserChanged.
 * When no core is set, the accessors fall back to an empty cache, user or zone.
 */
#include "features/cash-advances/screen_model.h"

#include "core/client_core.h"
#include "core/query_observer.h"
#include "core/session.h"

namespace lumora::cash_advances {

ScreenModel::ScreenModel(QObject* parent) : QObject(parent)
{
    // The subclass is not built yet: it takes the running core in its own
    // constructor (onUserChanged is virtual).
}

void ScreenModel::setCore(ClientCore* core)
{
    if (core == m_core)
        return;
    // The old session's connections to this model are dropped so a replaced core no longer
    // triggers updates.
    if (m_core)
        disconnect(m_core->session(), nullptr, this, nullptr);
    m_core = core;
    if (m_core)
        connect(m_core->session(), &Session::meChanged, this, [this] { onUserChanged(); });
    // Runs even when the new core is null, so subclasses reset their queries and state.
    onUserChanged();
}

QueryCache* ScreenModel::cache() const
{
    return m_core ? m_core->cache() : nullptr;
}

CurrentUser ScreenModel::user() const
{
    return m_core ? m_core->session()->currentUser() : CurrentUser();
}

QString ScreenModel::organizationZone() const
{
    return m_core ? m_core->session()->organizationTimeZone() : QString();
}

void ScreenModel::observe(QueryObserver& observer, const QuerySpec& querySpec) const
{
    observer.setCache(cache());
    observer.setKey(querySpec.key);
    observer.setFetch(querySpec.fetch);
    observer.setEnabled(!querySpec.key.isEmpty());
    observer.start();
}

} // namespace lumora::cash_advances
