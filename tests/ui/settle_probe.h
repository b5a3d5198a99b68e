#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QQuickWindow;

namespace lumora {
class ClientCore;
}

namespace lumora::uitest {

// Says what the window is still waiting for: cache entries being fetched
// (prefetches included), Query elements and paged lists loading, mutations
// running, the router deciding, the session signing in or out, images and
// asynchronous loaders still loading.
// Watches the cache's entries from outside, so the core needs no counter.
class SettleProbe : public QObject
{
    Q_OBJECT

  public:
    SettleProbe(ClientCore* core, QQuickWindow* window, QObject* parent = nullptr);

    // Empty when nothing is pending; otherwise one line per reason.
    QStringList pending() const;

  private:
    QPointer<ClientCore> m_core;
    QPointer<QQuickWindow> m_window;
    QSet<QStringList> m_fetching;
};

} // namespace lumora::uitest
