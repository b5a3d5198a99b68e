#pragma once

// The UI driver: the whole client against a real lumora-service, driven the
// way a person would, offscreen.
//
//   UiDriver ui;                                   // in initTestCase
//   QVERIFY2(ui.start(), qPrintable(ui.error()));  // service, seed, window
//
//   QVERIFY2(ui.signIn("owner@bengkel-maju.test"), qPrintable(ui.error()));
//   ui.open("/lainnya");
//   QVERIFY2(ui.waitForPath("/lainnya"), qPrintable(ui.error()));
//   QVERIFY2(ui.click("Tampilan"), qPrintable(ui.error()));   // a list row
//   QVERIFY2(ui.click("Gelap"), qPrintable(ui.error()));      // in the dialog
//   QVERIFY2(ui.waitUntilGone("appearanceDialog"), qPrintable(ui.error()));
//
// On "/login": ui.type("Email", ...), ui.type("Kata sandi", ...),
// ui.click("Masuk"); after a change: ui.waitForToast("...").
//
// Every action and wait returns false with error() saying why (what was
// looked for, the address, the texts on screen), so a test wraps it in
// QVERIFY2 and the tool prints it.
//
// One driver per process: the client's router, toasts and appearance are
// process-wide, so a test case starts one in initTestCase and each test
// function begins with signOut() (and signIn() when it needs a user).
//
// Items are found by key: an objectName (buttons, list rows, fields and
// links carry their label as objectName; shells name their parts: "sidebar",
// "rail", "signInScreen"), or else the visible text of a Text, label, button
// or field. Only shown items count (visible, not transparent); the first in
// stacking order wins. Clicks are real mouse presses at the item's centre,
// after scrolling any Flickable around it so the centre is on screen; typing
// is key events into the field, after a click gives it focus.
//
// A test file in any folder: include "tests/ui/ui_driver.h" and
// "tests/ui/ui_test_main.h", end with LUMORA_UI_TEST_MAIN(TestClass), and in
// its CMakeLists.txt:
//   include("${CMAKE_SOURCE_DIR}/tests/ui/LumoraUiTest.cmake")
//   lumora_ui_test(tst_cash_advance_flows)

#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QQuickItem;
class QQuickWindow;
class ServiceProcess;

namespace lumora {
class AppHost;
class ClientCore;
} // namespace lumora

namespace lumora::uitest {

class SettleProbe;
class ToastLog;

// Process settings every driver program needs before its QGuiApplication:
// the offscreen platform unless one was chosen, an in-memory token store
// (no test or tool touches the person's keychain) and the host's own
// application preparation.
void prepareUiProcess();

class UiDriver
{
  public:
    // Generous: the machine building the tests is often busy.
    static constexpr int DefaultTimeoutMs = 20000;

    struct Options
    {
        // Empty: the lumora-service built beside this driver.
        QString serviceBinary;
        QString seed = QStringLiteral("demo");
        QSize windowSize{1440, 900};
        // "light", "dark" or "system"; empty leaves the (fresh) preference.
        QString theme;
    };

    // The demo accounts' password (the service is started with it).
    static QString demoPassword();

    UiDriver();
    explicit UiDriver(Options options);
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    // Starts the service with a fresh database and the seed, then the client
    // in its window (temporary preferences and data folders), and waits for
    // the first address to be decided (sign-in, when nobody is signed in).
    bool start();
    // Why the last call that returned false failed.
    QString error() const { return m_error; }

    AppHost* host() const { return m_host.get(); }
    ClientCore* core() const;
    QQuickWindow* window() const;
    QString serviceUrl() const;
    // An outage: the service stops (requests fail as on a lost network) and
    // comes back on the same address with everything it had stored.
    bool stopService();
    bool restartService();

    // Session. signIn goes straight through the session (for flows that are
    // not about signing in) and waits for the landing address; signInOnScreen
    // types into "/login" and presses "Masuk" (the caller waits for where it
    // leads). signOut forgets toasts seen so far and waits for "/login".
    bool signIn(const QString& email, const QString& password = demoPassword());
    bool signInOnScreen(const QString& email, const QString& password = demoPassword());
    bool signOut();
    bool isSignedIn() const;

    // Addresses, through the router as a link would.
    void open(const QString& address);
    QString path() const;
    QString address() const;
    // The path (address without search values) is exactly path and the
    // router has decided (not pending).
    bool waitForPath(const QString& path, int timeoutMs = DefaultTimeoutMs);
    bool waitForAddress(const QString& address, int timeoutMs = DefaultTimeoutMs);

    // Items.
    QQuickItem* find(const QString& key) const;
    QList<QQuickItem*> findAll(const QString& key) const;
    bool isShown(const QString& key) const { return find(key) != nullptr; }
    bool waitForItem(const QString& objectName, int timeoutMs = DefaultTimeoutMs);
    bool waitForText(const QString& text, int timeoutMs = DefaultTimeoutMs);
    bool waitUntilGone(const QString& key, int timeoutMs = DefaultTimeoutMs);
    QStringList shownTexts() const;

    // Toasts shown since the last signOut or clearToasts (they vanish from
    // the screen after seconds). waitForToast consumes the toast it found,
    // and the ones before it.
    bool waitForToast(const QString& text, int timeoutMs = DefaultTimeoutMs);
    QStringList toasts() const;
    void clearToasts();

    // Nothing is loading any more (queries, prefetches, images, the router,
    // the session) and has stayed so for quietMs.
    bool waitUntilSettled(int timeoutMs = DefaultTimeoutMs, int quietMs = 250);
    // What keeps the window from being settled now.
    QStringList pending() const;
    // Runs the event loop until condition holds; error() gets `what`.
    bool waitUntil(const std::function<bool()>& condition, const QString& what,
                   int timeoutMs = DefaultTimeoutMs);

    // A service call as the signed-in person, for setting up what a flow is
    // not about (a body is sent unless the method is GET). The answer's JSON,
    // or an undefined value with error() saying why.
    QJsonValue callApi(const QString& path, const QByteArray& method = "GET",
                       const QJsonObject& body = {});

    // Acting.
    bool click(const QString& key);
    bool click(QQuickItem* item);
    // Replaces the field's text: a click to focus it, select-all, then one
    // key event per character. key names the field (its label) or any item
    // holding one.
    bool type(const QString& key, const QString& text);
    // Key events into whatever has focus.
    void typeText(const QString& text);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Closes every open dialog, sheet and menu (as Escape would) and waits
    // until they are gone; a fresh start for the next step.
    bool closePopups();

    // Window.
    bool resize(const QSize& size);
    // "light", "dark" or "system", as the appearance choice would.
    void setTheme(const QString& choice);
    QImage grab();

  private:
    bool fail(const QString& message);
    QString where() const;
    QQuickItem* root() const;
    void scrollIntoView(QQuickItem* item);

    Options m_options;
    QString m_error;
    QTemporaryDir m_dir;
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<AppHost> m_host;
    std::unique_ptr<SettleProbe> m_probe;
    std::unique_ptr<ToastLog> m_toasts;
};

} // namespace lumora::uitest
