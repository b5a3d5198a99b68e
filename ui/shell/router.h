#pragma once

#include "ui/shell/guards.h"
#include "ui/shell/route_table.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;
class QQmlComponent;

namespace lumora {
class ClientCore;
struct QuerySpec;
}

namespace lumora::shell {

// The one way to move between screens. Screens and shells ask it to open an
// address ("/kasbon/12?from=team"); it matches the route, keeps the search
// values the route accepts, runs the guards against the session, and then
// publishes the address, the route and its screen for the layouts to draw.
class Router : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString address READ address NOTIFY routeChanged)
    Q_PROPERTY(QString path READ path NOTIFY routeChanged)
    Q_PROPERTY(QVariantMap search READ search NOTIFY routeChanged)
    Q_PROPERTY(QVariantMap params READ params NOTIFY routeChanged)
    // The route's pattern ("/kasbon/$advanceId"); empty when nothing matched.
    Q_PROPERTY(QString pattern READ pattern NOTIFY routeChanged)
    // pageTitle of the path.
    Q_PROPERTY(QString title READ title NOTIFY routeChanged)
    // "app", "auth", "bare", "console"; empty before the first address.
    Q_PROPERTY(QString layout READ layout NOTIFY routeChanged)
    // The screen's QML, or empty when its feature has not built it yet.
    Q_PROPERTY(QString screenUrl READ screenUrl NOTIFY routeChanged)
    // "starting" (waiting for the token store), "pending" (guards waiting
    // for the current user), "ready", "error" (route error view),
    // "notFound".
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    // Advances whenever the screen must be built afresh (a retry).
    Q_PROPERTY(int revision READ revision NOTIFY routeChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY routeChanged)

public:
    explicit Router(QObject* parent = nullptr);
    ~Router() override;

    // The router of the running program; QML's Router singleton is this one.
    static Router* instance();
    static Router* create(QQmlEngine* engine, QJSEngine*);

    // The core whose token and current user the guards read; by default the
    // running ClientCore.
    void setCore(ClientCore* core);
    ClientCore* core() const;

    QString address() const { return m_address; }
    QString path() const { return m_path; }
    QVariantMap search() const { return m_search; }
    QVariantMap params() const { return m_params; }
    QString pattern() const { return m_pattern; }
    QString title() const;
    QString layout() const { return m_layout; }
    QString screenUrl() const { return m_screenUrl; }
    QString status() const { return m_status; }
    int revision() const { return m_revision; }
    bool canGoBack() const { return !m_history.isEmpty(); }

    // The in-app address the program was started with (lumora://app/kasbon
    // or "/kasbon"); start() opens it.
    void setStartAddress(const QUrl& address);
    // Waits for the token store (at most 400 ms), then opens address (empty:
    // the start address, else "/").
    Q_INVOKABLE void start(const QString& address = {});
    Q_INVOKABLE void navigate(const QString& address);
    Q_INVOKABLE void replace(const QString& address);
    // The previous address, or the back target when there is none.
    Q_INVOKABLE void back();
    // Runs the current route's guards again and builds its screen afresh.
    Q_INVOKABLE void retry();
    // Warms up an address the user is about to open: the screen's code and
    // the route's data, when the guards would let the user in.
    Q_INVOKABLE void prefetch(const QString& address);
    // Warms up only the screen's code of a path.
    Q_INVOKABLE void preloadScreen(const QString& path);

    // The frame that draws a layout: the app shell, the auth module's
    // layout, the console's layout (qrc:/Lumora/Console/ConsoleLayout.qml,
    // which places a RouteView) or the bare window; a frame whose module is
    // not built yet falls back to the bare window.
    Q_INVOKABLE QString frameUrl(const QString& layout) const;
    // "Coba lagi" of the fault view: forgets compiled components and builds
    // the current route afresh.
    Q_INVOKABLE void reloadInterface();

    Q_INVOKABLE QString backTarget() const;
    Q_INVOKABLE QString pageTitle(const QString& path) const;
    // "" when value is not a safe in-program address.
    Q_INVOKABLE QString safeRedirect(const QVariant& value) const;
    // Where the current user lands after signing in with this redirect.
    Q_INVOKABLE QString landingWithRedirect(const QVariant& redirect) const;
    Q_INVOKABLE QString formatAddress(const QString& path, const QVariantMap& search = {}) const;

    // Fills a route with a feature's screen (a qrc URL). The route table
    // already names the agreed file of every route; this is for exceptions.
    Q_INVOKABLE void registerScreen(const QString& pattern, const QString& url);
    // The screen URL of a route: the registered one, else the agreed file
    // when its module holds it, else "".
    Q_INVOKABLE QString screenUrlFor(const QString& pattern) const;
    // What entering a route starts fetching: the prefetches its feature
    // registered.
    QList<QuerySpec> prefetchesFor(const CurrentUser& user, const RouteMatch& match) const;

signals:
    void routeChanged();
    void statusChanged();
    // Every committed navigation, redirects resolved.
    void navigated(const QString& address);

private:
    struct Request
    {
        QString address;
        bool replace = false;
        bool background = false; // a re-check of the shown address
        int hops = 0;
    };

    void go(const QString& address, bool replace);
    void resolve(Request request);
    void decide(const Request& request, const RouteMatch& match, const QVariantMap& search,
                const SessionSnapshot& session);
    void commit(const Request& request, const RouteMatch* match, const QString& path,
                const QVariantMap& search, const QString& status);
    void setStatus(const QString& status);
    SessionSnapshot snapshot() const;
    void recheck();
    void onTokenChanged();
    void runPrefetch(const RouteMatch& match, const CurrentUser& user);
    void preloadUrl(const QString& url);

    QPointer<ClientCore> m_core;
    QString m_startAddress;
    QQmlEngine* m_engine = nullptr;
    bool m_started = false;
    bool m_tokenWait = false;
    std::optional<Request> m_waiting;
    int m_requestSerial = 0;
    bool m_resolving = false;

    QString m_address;
    QString m_path;
    QVariantMap m_search;
    QVariantMap m_params;
    QString m_pattern;
    QString m_layout;
    QString m_screenUrl;
    QString m_status = QStringLiteral("starting");
    int m_revision = 0;
    QStringList m_history;
    bool m_hadToken = false;

    QHash<QString, QString> m_screens;
    QHash<QString, QQmlComponent*> m_preloaded;
};

QString layoutKey(RouteLayout layout);

} // namespace lumora::shell
