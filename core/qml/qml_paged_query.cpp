/*
 * Binds each QML PagedQuery to the core's query cache and starts loading once QML has set all its
 * properties.
 */
#include "core/qml/qml_paged_query.h"

#include "core/client_core.h"

namespace lumora::qml {

QmlPagedQuery::QmlPagedQuery(QObject* parent) : CursorPager(parent)
{
    if (ClientCore* core = ClientCore::instance())
        setCache(core->cache());
}

void QmlPagedQuery::componentComplete()
{
    // Changed filters start the list again.
    connect(this, &CursorPager::settingsChanged, this, &CursorPager::reload);
    // Loading waits for componentComplete, so the initial property bindings do not each trigger a
    // reload.
    reload();
}

} // namespace lumora::qml
