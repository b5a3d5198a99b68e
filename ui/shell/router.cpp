/*
 * Turns an address into the published route state. navigate, replace, back and retry all end in
 * resolve, which parses the address, matches a route, trims the search to what the route accepts
 * and evaluates the guards against a session snapshot; decide then commits the screen, resolves a
 * redirect target again, or commits an error. Until the token store has answered, requests are
 * parked in m_waiting and only the latest survives. When the guards need the current user, resolve
 * fetches it and uses m_requestSerial to drop answers that belong to superseded requests. Token
 * loss and meChanged re-run the guards on the shown address, and commit keeps the history that
 * back pops.
 */
#include "ui/shell/router.h"

#include "core/client_core.h"
#include "core/query_cache.h"
#include "core/session.h"
#include "core/token_store.h"
#include "ui/shell/address.h"
#include "ui/shell/feature_registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>

namespace lumora::shell {

namespace {

// More redirects than this in one navigation means two guards disagree.
constexpr int MaxHops = 8;

// The process-wide router. The first Router constructed claims it, its destructor releases it, and
// instance() creates one parented to the application when none exists; later Routers never replace
// it.
Router* g_instance = nullptr;

// A "qrc:" URL is checked against the resource system by swapping the scheme for ":", so
// "qrc:/Lumora/X.qml" is looked up as ":/Lumora/X.qml". Any other non-empty URL counts as present
// without a check.
bool resourceExists(const QString& url)
{
    if (url.startsWith(QStringLiteral("qrc:")))
        return QFile::exists(u':' + url.mid(4));
    return !url.isEmpty();
}

} // namespace

// These strings are what the layout property publishes and what frameUrl and onTokenChanged
// compare against. A value outside the enum yields an empty string.
QString layoutKey(RouteLayout layout)
{
    switch (layout) {
    case RouteLayout::App: return QStringLiteral("app");
    case RouteLayout::Auth: return QStringLiteral("auth");
    case RouteLayout::Bare: return QStringLiteral("bare");
    case RouteLayout::Console: return QStringLiteral("console");
    }
    return {};
}

Router::Router(QObject* parent) : QObject(parent)
{
    if (!g_instance)
        g_instance = this;
}

Router::~Router()
{
    if (g_instance == this)
        g_instance = nullptr;
}

Router* Router::instance()
{
    if (!g_instance)
        new Router(QCoreApplication::instance());
    return g_instance;
}

// This is the QML singleton factory. It keeps the first engine it sees, which preloadUrl needs for
// compiling, and sets C++ ownership so the QML engine never deletes the shared router.
Router* Router::create(QQmlEngine* engine, QJSEngine*)
{
    Router* router = instance();
    if (!router->m_engine)
        router->m_engine = engine;
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

// Signals from the previous core's token store and session are cut first. m_hadToken is seeded
// from the new core so that onTokenChanged reacts only to a real loss of the token. Each meChanged
// re-runs the guards through recheck.
void Router::setCore(ClientCore* core)
{
    if (m_core == core)
        return;
    if (m_core) {
        m_core->tokens()->disconnect(this);
        m_core->session()->disconnect(this);
    }
    m_core = core;
    if (!core)
        return;
    m_hadToken = core->tokens()->hasToken();
    connect(core->tokens(), &TokenStore::tokenChanged, this, &Router::onTokenChanged);
    connect(core->session(), &Session::meChanged, this, &Router::recheck);
}

// The router binds lazily to the running ClientCore on first use. The const_cast only fills this
// binding from a const getter.
ClientCore* Router::core() const
{
    if (!m_core && ClientCore::instance())
        const_cast<Router*>(this)->setCore(ClientCore::instance());
    return m_core;
}

QString Router::title() const
{
    return m_path.isEmpty() ? QString() : shell::pageTitle(m_path);
}

void Router::setStartAddress(const QUrl& address)
{
    if (address.isEmpty()) {
        m_startAddress.clear();
        return;
    }
    if (address.isRelative() && address.host().isEmpty()) {
        m_startAddress = address.toString();
        return;
    }
    // lumora://app/kasbon?x=1 → /kasbon?x=1 (the fragment was the start-up
    // token and is gone by now).
    QString path = address.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    m_startAddress = address.hasQuery() ? path + u'?' + address.query(QUrl::FullyEncoded) : path;
}

// The address is chosen in this order: the requested one, then the start address, then "/". Once
// the router has started, or while it waits for the token store, start behaves like navigate.
// Without a core the request resolves at once. Otherwise the wait callback marks the router
// started, refreshes m_hadToken and resolves whatever request is parked by then.
void Router::start(const QString& requested)
{
    const QString address = !requested.isEmpty()      ? requested
                            : !m_startAddress.isEmpty() ? m_startAddress
                                                        : QStringLiteral("/");
    if (m_started || m_tokenWait) {
        navigate(address);
        return;
    }
    ClientCore* c = core();
    // The request is parked before the wait begins so that go can overwrite it with later
    // navigations. The flag true makes it a replace.
    m_waiting = Request{address, true};
    if (!c) {
        m_started = true;
        resolve(*std::exchange(m_waiting, std::nullopt));
        return;
    }
    m_tokenWait = true;
    c->tokens()->waitForTokenStore(this, [this] {
        m_tokenWait = false;
        m_started = true;
        m_hadToken = m_core && m_core->tokens()->hasToken();
        if (m_waiting)
            resolve(*std::exchange(m_waiting, std::nullopt));
    });
}

void Router::navigate(const QString& address)
{
    go(address, false);
}

void Router::replace(const QString& address)
{
    go(address, true);
}

void Router::go(const QString& address, bool replace)
{
    if (!m_started) {
        // Before the token store answered only the latest request counts.
        m_waiting = Request{address, replace || !m_waiting || m_waiting->replace};
        // When no wait is under way yet, start is what begins it. start sees the router neither
        // started nor waiting, so it does not loop back into go.
        if (!m_tokenWait)
            start(address);
        return;
    }
    resolve(Request{address, replace});
}

// With empty history, back replaces the screen with backTarget, which is computed from the current
// path, search and user. Otherwise the popped address is resolved as a replace, so commit does not
// push it back onto the history.
void Router::back()
{
    if (m_history.isEmpty()) {
        replace(backTarget());
        return;
    }
    const QString previous = m_history.takeLast();
    resolve(Request{previous, true});
}

// Bumping m_revision lets QML rebuild the screen even when commit finds nothing changed. The
// request is not a background one, so routeChanged still fires.
void Router::retry()
{
    const QString address = m_address.isEmpty() ? QStringLiteral("/") : m_address;
    ++m_revision;
    resolve(Request{address, true});
}

SessionSnapshot Router::snapshot() const
{
    SessionSnapshot session;
    ClientCore* c = core();
    if (!c)
        return session;
    session.hasToken = c->tokens()->hasToken();
    const CurrentUser user = c->session()->currentUser();
    if (!user.isNull()) {
        session.userState = SessionSnapshot::User::Loaded;
        session.user = user;
    }
    return session;
}

void Router::resolve(Request request)
{
    // Each resolve takes a new serial. An ensureMe answer whose serial is no longer the latest
    // belongs to a superseded request and is ignored.
    const int serial = ++m_requestSerial;
    const Address address = parseAddress(request.address);
    const auto match = matchRoute(address.path);
    // An unmatched path commits "notFound" with no pattern, no screen and the "bare" layout.
    if (!match) {
        commit(request, nullptr, address.path, {}, QStringLiteral("notFound"));
        return;
    }
    const QVariantMap search = sanitizeSearch(match->route->search, address.search);
    SessionSnapshot session = snapshot();
    GuardDecision decision = evaluateGuards(*match, search, session);
    // When the guards could decide without fetching but a user is cached, the cached user decides
    // now and ensureMe refreshes it quietly.
    if (decision.kind != GuardDecision::Kind::NeedUser && session.hasToken
        && session.userState == SessionSnapshot::User::Loaded) {
        // The cached user decides at once; a stale one is refreshed in the
        // background, and meChanged runs the guards again.
        core()->session()->ensureMe(this, [](const ApiResult&) {});
    }
    if (decision.kind != GuardDecision::Kind::NeedUser) {
        decide(request, *match, search, session);
        return;
    }
    // A background re-check keeps the shown status, so the screen it checks is not replaced by the
    // pending view.
    if (!request.background)
        setStatus(QStringLiteral("pending"));
    core()->session()->ensureMe(this, [this, serial, request, match = *match,
                                       search](const ApiResult& result) {
        if (serial != m_requestSerial)
            return;
        SessionSnapshot session;
        session.hasToken = m_core && m_core->tokens()->hasToken();
        // When the fetch was discarded, the same request resolves again. Each retry counts one hop
        // toward MaxHops, and past that limit an error is committed.
        if (result.isDiscarded()) {
            // The session was reset meanwhile: decide again from scratch.
            Request again = request;
            if (++again.hops > MaxHops) {
                commit(request, &match, match.path, search, QStringLiteral("error"));
                return;
            }
            resolve(again);
            return;
        }
        // A 401 API error is recorded as Unauthorized so the guards can send the user to sign in.
        // Any other failure is recorded as Failed.
        if (result.ok()) {
            session.userState = SessionSnapshot::User::Loaded;
            session.user = CurrentUser(result.json.toObject());
        } else if (result.isApiError() && result.status == 401) {
            session.userState = SessionSnapshot::User::Unauthorized;
        } else {
            session.userState = SessionSnapshot::User::Failed;
        }
        decide(request, match, search, session);
    });
}

// evaluateGuards runs again here because the session may now hold a freshly fetched user.
void Router::decide(const Request& request, const RouteMatch& match, const QVariantMap& search,
                    const SessionSnapshot& session)
{
    const GuardDecision decision = evaluateGuards(match, search, session);
    switch (decision.kind) {
    case GuardDecision::Kind::Pass:
        commit(request, &match, match.path, search, QStringLiteral("ready"));
        // Prefetching happens only with a loaded user or on an unguarded route; runPrefetch also
        // returns when the user is null.
        if (session.userState == SessionSnapshot::User::Loaded || match.route->guard == RouteGuard::None)
            runPrefetch(match, session.user);
        return;
    case GuardDecision::Kind::Redirect: {
        // The redirect keeps the replace flag but always runs in the foreground, so a redirect
        // raised by a background re-check shows the pending state and routeChanged. Hops
        // accumulate along the whole chain: eight redirects are followed, and the ninth commits an
        // error.
        Request next = request;
        next.address = decision.target;
        next.background = false;
        if (++next.hops > MaxHops) {
            qWarning("Lumora: too many redirects from %s", qPrintable(request.address));
            commit(request, &match, match.path, search, QStringLiteral("error"));
            return;
        }
        resolve(next);
        return;
    }
    case GuardDecision::Kind::NeedUser:
        // Only reached when a fetched user still is not enough: treat it as
        // a failure rather than asking again forever.
    case GuardDecision::Kind::Error:
        commit(request, &match, match.path, search, QStringLiteral("error"));
        return;
    }
}

// The notFound and error states use the same commit path as ready, so the address and search are
// still published for them.
void Router::commit(const Request& request, const RouteMatch* match, const QString& path,
                    const QVariantMap& search, const QString& status)
{
    const QString address = shell::formatAddress(path, search);
    const QString pattern = match ? match->route->pattern : QString();
    const QString layout = match ? layoutKey(match->route->layout) : QStringLiteral("bare");
    const QString screen = match ? screenUrlFor(pattern) : QString();
    const QVariantMap params = match ? match->params : QVariantMap();

    // same compares every published field, including params and search, so a change in the search
    // alone still counts as a change.
    const bool same = address == m_address && pattern == m_pattern && layout == m_layout
                      && screen == m_screenUrl && params == m_params && search == m_search;
    // The previous address goes onto the history only for a push from a non-empty address to a
    // different one, so opening the same address twice adds nothing.
    if (!request.replace && !m_address.isEmpty() && address != m_address)
        m_history.append(m_address);
    if (!same) {
        m_address = address;
        m_path = path;
        m_search = search;
        m_params = params;
        m_pattern = pattern;
        m_layout = layout;
        m_screenUrl = screen;
    }
    setStatus(status);
    // Foreground requests always emit routeChanged, even when nothing changed, so that revision
    // and canGoBack reach QML after a retry. navigated fires only on a real change.
    if (!same || !request.background)
        emit routeChanged();
    if (!same)
        emit navigated(address);
}

void Router::setStatus(const QString& status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

// The re-check reuses the shown address as a replace and a background request, so it neither grows
// the history nor shows pending.
void Router::recheck()
{
    // The user changed (rights, organization, disabled): the shown screen
    // must still be allowed. A navigation in flight runs the guards anyway.
    if (!m_started || m_address.isEmpty() || m_status == u"pending" || m_status == u"starting")
        return;
    Request request{m_address, true, true};
    resolve(request);
}

// Only the step from having a token to having none acts, and only while an app or console screen
// is shown. Gaining a token does nothing here.
void Router::onTokenChanged()
{
    const bool hasToken = m_core && m_core->tokens()->hasToken();
    const bool lost = m_hadToken && !hasToken;
    m_hadToken = hasToken;
    // A signed-in screen must not outlive its session.
    if (lost && m_started && (m_layout == u"app" || m_layout == u"console"))
        replace(QStringLiteral("/login"));
}

// The screen's code is preloaded even when the guards would refuse the user. Data is prefetched
// only with a loaded user and a passing guard result, and no fetch is started for the user.
void Router::prefetch(const QString& address)
{
    const Address parsed = parseAddress(address);
    const auto match = matchRoute(parsed.path);
    if (!match)
        return;
    preloadUrl(screenUrlFor(match->route->pattern));
    const SessionSnapshot session = snapshot();
    if (session.userState != SessionSnapshot::User::Loaded)
        return;
    const QVariantMap search = sanitizeSearch(match->route->search, parsed.search);
    if (evaluateGuards(*match, search, session).kind == GuardDecision::Kind::Pass)
        runPrefetch(*match, session.user);
}

void Router::preloadScreen(const QString& path)
{
    if (const auto match = matchRoute(parseAddress(path).path))
        preloadUrl(screenUrlFor(match->route->pattern));
}

void Router::runPrefetch(const RouteMatch& match, const CurrentUser& user)
{
    ClientCore* c = core();
    if (!c || user.isNull())
        return;
    for (const QuerySpec& querySpec : prefetchesFor(user, match))
        c->cache()->prefetch(querySpec);
}

QList<QuerySpec> Router::prefetchesFor(const CurrentUser& user, const RouteMatch& match) const
{
    return FeatureRegistry::instance().prefetchesFor(user, match);
}

// Nothing is compiled before create() has supplied an engine, and each URL is compiled once. The
// components are children of the router and stay in m_preloaded until reloadInterface deletes
// them.
void Router::preloadUrl(const QString& url)
{
    if (url.isEmpty() || !m_engine || m_preloaded.contains(url))
        return;
    // Compiling the component once leaves its type in the engine's cache, so
    // opening the screen later skips the compile.
    auto* component = new QQmlComponent(m_engine, QUrl(url), QQmlComponent::Asynchronous, this);
    m_preloaded.insert(url, component);
}

// The app layout always uses AppShell. The auth and console layouts fall back to the bare frame
// until their module's file exists in the resources. An unknown layout yields an empty URL.
QString Router::frameUrl(const QString& layout) const
{
    const QString bare = QStringLiteral("qrc:/Lumora/Shell/BareFrame.qml");
    if (layout == u"app")
        return QStringLiteral("qrc:/Lumora/Shell/AppShell.qml");
    if (layout == u"auth")
        return resourceExists(QStringLiteral("qrc:/Lumora/Auth/AuthLayout.qml"))
                   ? QStringLiteral("qrc:/Lumora/Shell/AuthFrame.qml")
                   : bare;
    if (layout == u"console") {
        const QString console = QStringLiteral("qrc:/Lumora/Console/ConsoleLayout.qml");
        return resourceExists(console) ? console : bare;
    }
    if (layout == u"bare")
        return bare;
    return {};
}

// Deleting the preloaded components and clearing the engine's component cache makes the next load
// read the QML again. retry then bumps the revision and resolves the current address afresh.
void Router::reloadInterface()
{
    qDeleteAll(m_preloaded);
    m_preloaded.clear();
    if (m_engine)
        m_engine->clearComponentCache();
    retry();
}

QString Router::backTarget() const
{
    ClientCore* c = core();
    return shell::backTarget(m_path, m_search, c ? c->session()->currentUser() : CurrentUser());
}

QString Router::pageTitle(const QString& path) const
{
    return shell::pageTitle(parseAddress(path).path);
}

QString Router::safeRedirect(const QVariant& value) const
{
    return shell::safeRedirect(value).value_or(QString());
}

QString Router::landingWithRedirect(const QVariant& redirect) const
{
    ClientCore* c = core();
    return shell::landingWithRedirect(c ? c->session()->currentUser() : CurrentUser(), redirect);
}

QString Router::formatAddress(const QString& path, const QVariantMap& search) const
{
    return shell::formatAddress(path, search);
}

// When the current route's screen URL changes because of this registration, routeChanged is
// emitted so the shown route picks up the new screen.
void Router::registerScreen(const QString& pattern, const QString& url)
{
    m_screens.insert(pattern, url);
    if (pattern == m_pattern && m_screenUrl != screenUrlFor(pattern)) {
        m_screenUrl = screenUrlFor(pattern);
        emit routeChanged();
    }
}

// A registered URL wins, then the table's screenUrl when resourceExists accepts it, otherwise an
// empty string. A non-qrc URL from the table is accepted without a check.
QString Router::screenUrlFor(const QString& pattern) const
{
    const auto registered = m_screens.constFind(pattern);
    if (registered != m_screens.cend())
        return *registered;
    const Route* route = routeByPattern(pattern);
    if (route && resourceExists(route->screenUrl))
        return route->screenUrl;
    return {};
}

} // namespace lumora::shell
