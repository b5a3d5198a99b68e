/*
 * Drives the real client from a test. start launches a local service process and builds the app
 * host against it, in a temporary folder with an in-memory token store. It then waits for the
 * window to be exposed and the router to pick a first address, and attaches a SettleProbe and a
 * ToastLog. Every action and wait returns a bool; on failure it stores a message through fail,
 * usually with where() appended. Waits poll a condition every 10 ms while the event loop runs.
 * start must succeed before any call that uses the window, core or toast log.
 */
#include "tests/ui/ui_driver.h"

#include "core/api_client.h"
#include "core/appearance.h"
#include "core/client_core.h"
#include "core/session.h"
#include "core/token_store.h"
#include "host/app_config.h"
#include "host/app_host.h"
#include "tests/core/support/service_process.h"
#include "tests/ui/item_finder.h"
#include "tests/ui/settle_probe.h"
#include "tests/ui/toast_log.h"
#include "ui/shell/router.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <optional>

namespace lumora::uitest {

using shell::Router;

namespace {

const QUrl kAppRoot(QStringLiteral("qrc:/Lumora/Shell/AppRoot.qml"));
// Lines of screen text quoted in a failure message.
constexpr int QuotedTexts = 40;

// Order of choice: the explicit option, then the LUMORA_SERVICE_BINARY environment variable, then
// the build-time default.
QString serviceBinary(const QString& chosen)
{
    if (!chosen.isEmpty())
        return chosen;
    const QString fromEnvironment = qEnvironmentVariable("LUMORA_SERVICE_BINARY");
    return fromEnvironment.isEmpty() ? QStringLiteral(LUMORA_UI_SERVICE_BINARY) : fromEnvironment;
}

// The router is decided once its status is neither starting nor pending; waits on path or address
// count only then.
bool routerDecided()
{
    const QString status = Router::instance()->status();
    return status != u"starting" && status != u"pending";
}

// Reads as the class name, then the quoted object name and the quoted text, each left out when
// empty.
QString describe(const QQuickItem* item)
{
    const QString name = item->objectName();
    const QString text = ItemFinder::textOf(item);
    return QStringLiteral("%1%2%3").arg(
        QString::fromLatin1(item->metaObject()->className()),
        name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name),
        text.isEmpty() ? QString() : QStringLiteral(" text \"%1\"").arg(text));
}

} // namespace

void prepareUiProcess()
{
    // Offscreen only when the caller chose no platform. The token store is always forced to
    // memory.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LUMORA_TOKEN_STORE", "memory");
    prepareApplication();
}

QString UiDriver::demoPassword()
{
    return QString::fromLatin1(ServiceProcess::DemoPassword);
}

UiDriver::UiDriver() : UiDriver(Options()) {}

UiDriver::UiDriver(Options options) : m_options(std::move(options)) {}

UiDriver::~UiDriver()
{
    // The window's QML uses the core; both go before the service stops.
    m_toasts.reset();
    m_probe.reset();
    m_host.reset();
    m_service.reset();
}

bool UiDriver::fail(const QString& message)
{
    m_error = message;
    return false;
}

QString UiDriver::where() const
{
    // Caps the quoted texts at QuotedTexts. With 55 shown texts, the first 40 appear, followed by
    // "… 15 more".
    QStringList texts = shownTexts();
    const qsizetype total = texts.size();
    if (total > QuotedTexts)
        texts = texts.mid(0, QuotedTexts) << QStringLiteral("… %1 more").arg(total - QuotedTexts);
    return QStringLiteral(" [at %1, router %2; on screen: %3]")
        .arg(address().isEmpty() ? QStringLiteral("(no address)") : address(),
             Router::instance()->status(), texts.join(QStringLiteral(" | ")));
}

bool UiDriver::start()
{
    // start runs once per driver; a second call would replace a live host.
    Q_ASSERT(!m_host);
    if (!m_dir.isValid())
        return fail(QStringLiteral("no temporary folder: %1").arg(m_dir.errorString()));
    // Keychain-free whatever the caller did before.
    qputenv("LUMORA_TOKEN_STORE", "memory");

    m_service = std::make_unique<ServiceProcess>();
    const QString binary = serviceBinary(m_options.serviceBinary);
    if (!m_service->start(binary, m_options.seed))
        return fail(QStringLiteral("%1 did not start: %2").arg(binary, m_service->error()));

    AppConfig config = defaultAppConfig();
    config.apiBaseUrl = m_service->baseUrl();
    // The automatic update check asks this site: the local service, never
    // a real one.
    config.siteUrl = m_service->baseUrl();
    config.settingsDir = m_dir.filePath(QStringLiteral("settings"));
    config.dataDir = m_dir.filePath(QStringLiteral("data"));
    config.window.size = m_options.windowSize;
    config.rootContent = kAppRoot;
    m_host = std::make_unique<AppHost>(config);
    // The appearance is read from the preferences the host just selected,
    // before the first frame.
    if (!m_options.theme.isEmpty())
        setTheme(m_options.theme);
    if (!m_host->load())
        return fail(
            QStringLiteral("the client did not load: %1").arg(m_host->errors().join(u'\n')));

    m_probe = std::make_unique<SettleProbe>(m_host->core(), m_host->window());
    m_toasts = std::make_unique<ToastLog>();
    QQuickWindow* w = window();
    w->requestActivate();
    // Exposure comes first, then the root content, then a first decided address. Until all three
    // hold, nothing can be clicked or read.
    if (!QTest::qWaitForWindowExposed(w, DefaultTimeoutMs))
        return fail(QStringLiteral("the window was never exposed"));
    if (!waitUntil([this] { return m_host->rootContent() != nullptr; },
                   QStringLiteral("AppRoot was not loaded: %1").arg(m_host->errors().join(u'\n'))))
        return false;
    return waitUntil([] { return routerDecided() && !Router::instance()->address().isEmpty(); },
                     QStringLiteral("no first address"));
}

ClientCore* UiDriver::core() const
{
    return m_host ? m_host->core() : nullptr;
}

QQuickWindow* UiDriver::window() const
{
    return m_host ? m_host->window() : nullptr;
}

QString UiDriver::serviceUrl() const
{
    return m_service ? m_service->baseUrl() : QString();
}

bool UiDriver::stopService()
{
    if (!m_service || !m_service->stop())
        return fail(QStringLiteral("the service did not stop"));
    return true;
}

bool UiDriver::restartService()
{
    if (!m_service || !m_service->restart())
        return fail(QStringLiteral("the service did not come back: %1")
                        .arg(m_service ? m_service->error() : QString()));
    return true;
}

QQuickItem* UiDriver::root() const
{
    QQuickWindow* w = window();
    return w ? w->contentItem() : nullptr;
}

// --- session ---------------------------------------------------------------

bool UiDriver::isSignedIn() const
{
    return core() && core()->tokens()->hasToken();
}

bool UiDriver::signIn(const QString& email, const QString& password)
{
    if (isSignedIn() && !signOut())
        return false;
    Session* session = core()->session();
    bool finished = false;
    QString refusal;
    QObject context;
    // Connections hang off a local context object, so they are dropped when the method returns. A
    // success for another operation is ignored, while a sign-in failure ends the wait and keeps
    // its text.
    QObject::connect(session, &Session::succeeded, &context,
                     [&](Session::Operation op, const QString&) {
                         finished = finished || op == Session::Operation::SignIn;
                     });
    QObject::connect(session, &Session::failed, &context,
                     [&](Session::Operation op, const QString& text) {
                         if (op != Session::Operation::SignIn)
                             return;
                         finished = true;
                         refusal = text.isEmpty() ? QStringLiteral("(no text)") : text;
                     });
    // A false return counts as unsent only when no answer has already arrived during the call.
    if (!session->signIn(email, password) && !finished)
        return fail(QStringLiteral("sign-in as %1 was not sent (session busy)").arg(email));
    if (!waitUntil([&] { return finished; },
                   QStringLiteral("no answer to signing in as %1").arg(email)))
        return false;
    if (!refusal.isEmpty())
        return fail(QStringLiteral("signing in as %1 was refused: %2").arg(email, refusal));

    // What the sign-in screen does next: land where the user belongs,
    // honouring the redirect "/login" was opened with.
    Router* router = Router::instance();
    // The current user must arrive before the landing is chosen. The redirect is read from the
    // router's search at that moment.
    if (!waitUntil([session] { return session->meLoaded(); },
                   QStringLiteral("the current user of %1 never arrived").arg(email)))
        return false;
    // Only done while still in the auth layout; if the router has already moved, its choice
    // stands.
    if (router->layout() == u"auth")
        router->replace(
            router->landingWithRedirect(router->search().value(QStringLiteral("redirect"))));
    return waitUntil([router] { return routerDecided() && router->layout() != u"auth"; },
                     QStringLiteral("%1 did not leave the sign-in screens").arg(email));
}

bool UiDriver::signInOnScreen(const QString& email, const QString& password)
{
    if (!waitForItem(QStringLiteral("signInScreen")))
        return false;
    return type(QStringLiteral("Email"), email) && type(QStringLiteral("Kata sandi"), password) &&
           click(QStringLiteral("Masuk"));
}

bool UiDriver::signOut()
{
    // The log is cleared before and after, so toasts from signing out never reach the next test.
    m_toasts->clear();
    if (isSignedIn()) {
        Session* session = core()->session();
        // Waits for any running session operation to finish before asking to sign out.
        if (!waitUntil([session] { return !session->busy(); },
                       QStringLiteral("the session stayed busy")))
            return false;
        session->signOut();
        if (!waitUntil([this] { return !isSignedIn(); },
                       QStringLiteral("the token outlived signing out")))
            return false;
    }
    // The shell sends a signed-in screen to "/login" once the token is gone;
    // screens outside the signed-in area stay, so go there in any case.
    if (Router::instance()->path() != u"/login")
        open(QStringLiteral("/login"));
    // The result is the wait for /login, so a caller that was already signed out still gets a
    // failure if the path never arrives.
    const bool out = waitForPath(QStringLiteral("/login"));
    m_toasts->clear();
    return out;
}

// --- addresses ---------------------------------------------------------------

void UiDriver::open(const QString& address)
{
    Router::instance()->navigate(address);
}

QString UiDriver::path() const
{
    return Router::instance()->path();
}

QString UiDriver::address() const
{
    return Router::instance()->address();
}

bool UiDriver::waitForPath(const QString& wanted, int timeoutMs)
{
    // Requires a decided router, so a path shown while a decision is pending does not count.
    return waitUntil([&] { return routerDecided() && path() == wanted; },
                     QStringLiteral("the path never became %1").arg(wanted), timeoutMs);
}

bool UiDriver::waitForAddress(const QString& wanted, int timeoutMs)
{
    return waitUntil([&] { return routerDecided() && address() == wanted; },
                     QStringLiteral("the address never became %1").arg(wanted), timeoutMs);
}

// --- items -------------------------------------------------------------------

QList<QQuickItem*> UiDriver::findAll(const QString& key) const
{
    // Matches by object name or by text; find returns the first match, or null.
    return ItemFinder(root()).byNameOrText(key);
}

QQuickItem* UiDriver::find(const QString& key) const
{
    const QList<QQuickItem*> found = findAll(key);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList UiDriver::shownTexts() const
{
    return ItemFinder(root()).shownTexts();
}

bool UiDriver::waitForItem(const QString& objectName, int timeoutMs)
{
    // waitForItem matches names only, and waitForText matches texts only; waitUntilGone uses find,
    // so it accepts either.
    return waitUntil([&] { return !ItemFinder(root()).byName(objectName).isEmpty(); },
                     QStringLiteral("no shown item named \"%1\"").arg(objectName), timeoutMs);
}

bool UiDriver::waitForText(const QString& text, int timeoutMs)
{
    return waitUntil([&] { return !ItemFinder(root()).byText(text).isEmpty(); },
                     QStringLiteral("no shown text \"%1\"").arg(text), timeoutMs);
}

bool UiDriver::waitUntilGone(const QString& key, int timeoutMs)
{
    return waitUntil([&] { return find(key) == nullptr; },
                     QStringLiteral("\"%1\" is still shown").arg(key), timeoutMs);
}

// --- toasts ------------------------------------------------------------------

bool UiDriver::waitForToast(const QString& text, int timeoutMs)
{
    // On success, the matched toast and everything logged before it are taken out. On failure, the
    // whole log is appended to the error.
    const bool seen = waitUntil([&] { return m_toasts->texts().contains(text); },
                                QStringLiteral("no toast \"%1\"").arg(text), timeoutMs);
    if (!seen) {
        m_error +=
            QStringLiteral(" toasts seen: [%1]").arg(m_toasts->texts().join(QStringLiteral(" | ")));
        return false;
    }
    m_toasts->take(text);
    return true;
}

QStringList UiDriver::toasts() const
{
    return m_toasts ? m_toasts->texts() : QStringList();
}

void UiDriver::clearToasts()
{
    m_toasts->clear();
}

// --- service -----------------------------------------------------------------

QJsonValue UiDriver::callApi(const QString& path, const QByteArray& method, const QJsonObject& body)
{
    RequestOptions options;
    options.method = method;
    // Only non-GET requests carry the JSON body.
    if (method != "GET")
        options.body = RequestBody::json(body);
    std::optional<ApiResult> answer;
    QObject context;
    core()->api()->apiJson(path, options, &context, [&](const ApiResult& r) { answer = r; });
    // Returns Undefined both when no answer arrives and when the answer is an error. Either way
    // the reason is left in the error text.
    if (!waitUntil([&] { return answer.has_value(); }, QStringLiteral("an answer to ") + path))
        return QJsonValue(QJsonValue::Undefined);
    if (!answer->ok()) {
        fail(path + QStringLiteral(" answered ") + answer->error.message);
        return QJsonValue(QJsonValue::Undefined);
    }
    return answer->json;
}

// --- waiting -----------------------------------------------------------------

bool UiDriver::waitUntil(const std::function<bool()>& condition, const QString& what, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The condition is checked before the deadline, so even a zero timeout gets one check.
        if (condition())
            return true;
        if (deadline.hasExpired())
            return fail(
                QStringLiteral("%1 within %2 ms%3").arg(what, QString::number(timeoutMs), where()));
        QTest::qWait(10);
    }
}

QStringList UiDriver::pending() const
{
    return m_probe ? m_probe->pending() : QStringList{QStringLiteral("not started")};
}

// Needs quietMs in a row with nothing pending, and any reason restarts the count. With quietMs at
// 200: empty at 0 ms, a fetch at 150 ms and empty again at 180 ms means settling can come no
// earlier than 380 ms.
bool UiDriver::waitUntilSettled(int timeoutMs, int quietMs)
{
    QElapsedTimer quiet;
    QStringList last;
    const bool settled = waitUntil(
        [&] {
            last = pending();
            if (!last.isEmpty()) {
                quiet.invalidate();
                return false;
            }
            if (!quiet.isValid())
                quiet.start();
            return quiet.elapsed() >= quietMs;
        },
        QStringLiteral("the window did not settle"), timeoutMs);
    if (!settled)
        m_error += QStringLiteral(" still pending: %1").arg(last.join(QStringLiteral(", ")));
    return settled;
}

// --- acting ------------------------------------------------------------------

void UiDriver::scrollIntoView(QQuickItem* item)
{
    // Adjusts every Flickable ancestor, innermost first. The item's box is mapped into each
    // ancestor's coordinates.
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        const QRectF box = item->mapRectToItem(p, item->boundingRect());
        const qreal contentY = p->property("contentY").toReal();
        const qreal maxY = qMax(0.0, p->property("contentHeight").toReal() - p->height());
        qreal target = contentY;
        // Above the view, it scrolls up by the overshoot. Below, it scrolls down by the overshoot,
        // but never further than the item's top, so a tall item keeps its top visible. Example: a
        // 400 px view, a box from 350 to 450 and contentY 100 give 100 + min(50, 350) = 150.
        if (box.top() < 0)
            target = contentY + box.top();
        else if (box.bottom() > p->height())
            target = contentY + qMin(box.bottom() - p->height(), box.top());
        // Clamped to between 0 and the last scroll position. The +1 lets qFuzzyCompare work when
        // both values are 0.
        target = qBound(0.0, target, maxY);
        if (!qFuzzyCompare(target + 1, contentY + 1))
            p->setProperty("contentY", target);
    }
}

bool UiDriver::click(const QString& key)
{
    QQuickItem* item = find(key);
    if (!item)
        return fail(
            QStringLiteral("nothing shown to click named or reading \"%1\"%2").arg(key, where()));
    return click(item);
}

bool UiDriver::click(QQuickItem* item)
{
    QQuickWindow* w = window();
    if (!item || !w)
        return fail(QStringLiteral("no item to click"));
    if (!ItemFinder::isShown(item))
        return fail(QStringLiteral("%1 is not shown%2").arg(describe(item), where()));
    if (!item->isEnabled())
        return fail(QStringLiteral("%1 is disabled%2").arg(describe(item), where()));
    // A layout that just changed (a note appearing above the target) moves
    // items only when the window polishes; clicking before that hits
    // wherever the item used to be.
    QQuickTest::qWaitForPolish(w);
    scrollIntoView(item);
    QQuickTest::qWaitForPolish(w);
    // The centre in scene coordinates must lie inside the window, or the click would land
    // elsewhere.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(QPointF(0, 0), QSizeF(w->size())).contains(centre))
        return fail(QStringLiteral("%1 lies outside the window at (%2, %3)%4")
                        .arg(describe(item), QString::number(centre.x()),
                             QString::number(centre.y()), where()));
    const QPoint at = centre.toPoint();
    QTest::mouseMove(w, at);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    // Lets the event loop deliver the click before the caller looks at the result.
    QTest::qWait(0);
    return true;
}

bool UiDriver::type(const QString& key, const QString& text)
{
    QQuickItem* holder = find(key);
    QQuickItem* input = ItemFinder::textInputOf(holder);
    if (!input)
        return fail(
            QStringLiteral("no field to type into named or reading \"%1\"%2").arg(key, where()));
    // Clicks only when the field lacks focus, then gives focus up to 2 s to arrive.
    if (!input->hasActiveFocus()) {
        if (!click(input))
            return false;
        if (!waitUntil([input] { return input->hasActiveFocus(); },
                       QStringLiteral("clicking the field \"%1\" gave it no focus").arg(key), 2000))
            return false;
    }
    // Selecting all first makes the typed text replace what the field held.
    QMetaObject::invokeMethod(input, "selectAll");
    typeText(text);
    return true;
}

void UiDriver::typeText(const QString& text)
{
    QQuickWindow* w = window();
    for (const QChar c : text) {
        // Printable ASCII goes through keyClick. Any other character is sent as a press and
        // release with Key_unknown, carrying the character as its text.
        if (c.unicode() < 0x7f && c.isPrint()) {
            QTest::keyClick(w, char(c.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }
    QTest::qWait(0);
}

void UiDriver::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window(), key, modifiers);
    QTest::qWait(0);
}

namespace {

QList<QObject*> openPopups(QQuickItem* root)
{
    QList<QObject*> open;
    for (QObject* object : ItemFinder::objectsUnder(root)) {
        // Counts only popups that are visible under the content item.
        if (object->inherits("QQuickPopup") && object->property("visible").toBool())
            open << object;
    }
    return open;
}

} // namespace

bool UiDriver::closePopups()
{
    // Closes each popup, then waits until none is visible. A popup that another one opens while
    // closing must close too.
    for (QObject* popup : openPopups(root()))
        QMetaObject::invokeMethod(popup, "close");
    return waitUntil([this] { return openPopups(root()).isEmpty(); },
                     QStringLiteral("a dialog stayed open"));
}

// --- window ------------------------------------------------------------------

bool UiDriver::resize(const QSize& size)
{
    QQuickWindow* w = window();
    w->resize(size);
    // Waits for both the window and its content item to take the size, since layouts follow the
    // content item.
    return waitUntil(
        [w, size] { return w->size() == size && w->contentItem()->size() == QSizeF(size); },
        QStringLiteral("the window never took the size %1x%2")
            .arg(size.width())
            .arg(size.height()));
}

void UiDriver::setTheme(const QString& choice)
{
    // Applies immediately through the shared Appearance. Waiting for the redraw is up to the
    // caller.
    Appearance::instance()->setChoice(choice);
}

QImage UiDriver::grab()
{
    return window()->grabWindow();
}

} // namespace lumora::uitest
