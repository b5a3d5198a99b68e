/*
 * Lists, as one text line each, what the window is still waiting for. The constructor starts
 * tracking the query cache at once. Each entryChanged adds the key to m_fetching or drops it,
 * going by the cache's own fetching flag, and a clear empties the set, so fetches with no Query
 * element on screen still count. pending() adds an undecided router status and a busy session. It
 * then walks every object under the window's content item, and collectPending sorts each one by
 * its type.
 */
#include "tests/ui/settle_probe.h"

#include "core/client_core.h"
#include "core/cursor_pager.h"
#include "core/mutation_runner.h"
#include "core/query_cache.h"
#include "core/query_observer.h"
#include "core/session.h"
#include "tests/ui/item_finder.h"
#include "ui/shell/router.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace lumora::uitest {

namespace {

// Status values shared by Image, AnimatedImage and Loader: 2 is Loading.
constexpr int LoadingStatus = 2;

// Adds at most one reason per object, testing the types in order. A query observer counts only
// while it is enabled and either loading or fetching, so a disabled query never holds the window
// up. Paged lists and mutations count by their own flags. Any other Quick item counts only if it
// is an image or loader whose status reads Loading.
void collectPending(QObject* object, QStringList& pending)
{
    if (auto* query = qobject_cast<QueryObserver*>(object)) {
        if (query->enabled() && (query->loading() || query->fetching()))
            pending << QStringLiteral("query %1").arg(query->key().join(u'/'));
    } else if (auto* pager = qobject_cast<CursorPager*>(object)) {
        if (pager->loading())
            pending << QStringLiteral("paged list loading");
    } else if (auto* mutation = qobject_cast<MutationRunner*>(object)) {
        if (mutation->busy())
            pending << QStringLiteral("mutation busy");
    } else if (auto* item = qobject_cast<QQuickItem*>(object)) {
        if ((item->inherits("QQuickImageBase") || item->inherits("QQuickLoader")) &&
            item->property("status").toInt() == LoadingStatus) {
            pending << QStringLiteral("%1 %2 loading")
                           .arg(QString::fromLatin1(item->metaObject()->className()),
                                item->property("source").toString());
        }
    }
}

} // namespace

SettleProbe::SettleProbe(ClientCore* core, QQuickWindow* window, QObject* parent)
    : QObject(parent), m_core(core), m_window(window)
{
    QueryCache* cache = core->cache();
    // The set only learns from changes: a key already fetching when the probe is built is missing
    // until its entry changes again.
    connect(cache, &QueryCache::entryChanged, this, [this, cache](const QStringList& key) {
        if (cache->state(key).fetching)
            m_fetching.insert(key);
        else
            m_fetching.remove(key);
    });
    connect(cache, &QueryCache::cleared, this, [this] { m_fetching.clear(); });
}

QStringList SettleProbe::pending() const
{
    QStringList pending;
    const QString status = shell::Router::instance()->status();
    if (status == u"starting" || status == u"pending")
        pending << QStringLiteral("router %1").arg(status);
    // m_core reads null once the core is destroyed, and the session check is then skipped.
    if (m_core && m_core->session()->busy())
        pending << QStringLiteral("session busy");
    for (const QStringList& key : m_fetching)
        pending << QStringLiteral("fetching %1").arg(key.join(u'/'));
    if (m_window) {
        // objectsUnder yields plain QObjects as well as items, so non-visual query, pager and
        // mutation objects are checked alongside images and loaders.
        for (QObject* object : ItemFinder::objectsUnder(m_window->contentItem()))
            collectPending(object, pending);
    }
    return pending;
}

} // namespace lumora::uitest
