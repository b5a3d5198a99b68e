// The auth screens drawn offscreen: every control a person (or the UI
// driver) needs is there by name, focus starts in the first field, Tab and
// Enter work the form, and field messages and notes show where they belong.
// With LUMORA_AUTH_SHOTS set to a folder, shots() writes each screen at
// 1440×900 in light and dark there.

#include "canned_transport.h"
#include "core/client_core.h"
#include "core/query_cache.h"
#include "core/session.h"
#include "core/token_store.h"
#include "lumora_qml_plugins.h"
#include "resources/resources.h"
#include "ui/shell/toasts.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace lumora;

namespace {

// The screens load inside ScreenHarness.qml, which takes one of these URLs as its screen property.
const QString SignIn = QStringLiteral("qrc:/Lumora/Auth/SignInScreen.qml");
const QString Register = QStringLiteral("qrc:/Lumora/Auth/RegisterScreen.qml");
const QString Reset = QStringLiteral("qrc:/Lumora/Auth/ResetPasswordScreen.qml");
const QString Onboarding = QStringLiteral("qrc:/Lumora/Auth/OnboardingScreen.qml");
const QString Disabled = QStringLiteral("qrc:/Lumora/Auth/DisabledScreen.qml");

// Holds every message above info level logged during a test. cleanup fails the test if any
// arrived, so QML warnings count as failures.
QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
}

// An item counts as shown only if it and every ancestor are visible with opacity above zero; an
// item hidden through a parent, or faded to 0, does not count.
bool shown(const QQuickItem* item)
{
    for (const QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0)
            return false;
    }
    return true;
}

// Pre-order depth-first walk over childItems, which gives named its tree order. The walk never
// stops early.
void walk(QQuickItem* item, const std::function<void(QQuickItem*)>& visit)
{
    visit(item);
    for (QQuickItem* child : item->childItems())
        walk(child, visit);
}

// The shown items named name, in tree order.
QList<QQuickItem*> named(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    walk(root, [&](QQuickItem* item) {
        if (item->objectName() == name && shown(item))
            found.append(item);
    });
    return found;
}

// Only Text-derived items are matched, and only on exact text. A control's own text property does
// not count; its visible label item must be a Text with that text.
bool showsText(QQuickItem* root, const QString& text)
{
    bool seen = false;
    walk(root, [&](QQuickItem* item) {
        if (shown(item) && item->property("text").toString() == text &&
            item->inherits("QQuickText"))
            seen = true;
    });
    return seen;
}

// Sends each character as one key click through toLatin1, so only Latin-1 text types correctly;
// every string typed here is ASCII.
void typeText(QWindow* window, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// True when item is ancestor itself or lies anywhere below it, so focus held by any item inside a
// named control counts as focus on that control.
bool within(const QQuickItem* item, const QQuickItem* ancestor)
{
    for (const QQuickItem* i = item; i; i = i->parentItem()) {
        if (i == ancestor)
            return true;
    }
    return false;
}

} // namespace

class TestAuthScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsAreThereByName_data();
    void controlsAreThereByName();
    void keyboardWorksTheSignInForm();
    void enterOnAnEmptyFormShowsTheMessagesUnderTheFields();
    void notConnectedBuildShowsTheCaption();
    void resetShowsTheNoteBelowTheButton();
    void shots();

private:
    void makeCore(const QString& baseUrl = QStringLiteral("https://api.contoh.test"));
    bool show(const QString& screen, bool framed, const QString& theme = QStringLiteral("light"));
    QQuickItem* one(const QString& name);

    // m_view is declared last, so it is destroyed before the core; cleanup and makeCore also drop
    // it first explicitly.
    CannedTransport m_transport;
    std::unique_ptr<ClientCore> m_core;
    std::unique_ptr<QQuickView> m_view;
};

// Fonts are registered once for the whole run, and the warning collector is installed before any
// view exists.
void TestAuthScreens::initTestCase()
{
    resources::registerFonts();
    qInstallMessageHandler(collectWarnings);
}

void TestAuthScreens::init()
{
    m_transport = CannedTransport();
    g_warnings.clear();
    makeCore();
}

// Toasts is a singleton that outlives each test, so it is cleared here. The view goes before the
// core. Warnings logged while tearing down are still checked.
void TestAuthScreens::cleanup()
{
    shell::Toasts::instance()->clear();
    m_view.reset();
    m_core.reset();
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join("\n")));
}

void TestAuthScreens::makeCore(const QString& baseUrl)
{
    // The view is dropped before the core it was created under is replaced.
    m_view.reset();
    m_core.reset();
    ClientCore::Config config;
    config.baseUrl = baseUrl;
    config.transport = &m_transport;
    config.tokenStore.backend = TokenStore::Backend::Memory;
    m_core = std::make_unique<ClientCore>(config);
    ClientCore::setInstance(m_core.get());
    m_core->start();
}

// The harness gets the screen URL, framed and theme as initial properties, and the root is sized
// to a fixed 1440×900 view. Returns false if the QML fails to load or the window is never exposed
// and active. An active window is needed for key clicks to reach the focused field.
bool TestAuthScreens::show(const QString& screen, bool framed, const QString& theme)
{
    m_view = std::make_unique<QQuickView>();
    m_view->engine()->addImportPath(QStringLiteral("qrc:/"));
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(1440, 900);
    m_view->setInitialProperties({{"screen", screen}, {"framed", framed}, {"theme", theme}});
    m_view->setSource(QUrl(QStringLiteral("qrc:/auth-tests/ScreenHarness.qml")));
    if (m_view->status() != QQuickView::Ready)
        return false;
    m_view->show();
    m_view->requestActivate();
    return QTest::qWaitForWindowExposed(m_view.get()) && QTest::qWaitForWindowActive(m_view.get());
}

// Returns the item only when exactly one shown item has the name; none or duplicates give nullptr,
// so a name reused on one screen also fails.
QQuickItem* TestAuthScreens::one(const QString& name)
{
    const QList<QQuickItem*> found = named(m_view->rootObject(), name);
    return found.size() == 1 ? found.first() : nullptr;
}

// For each screen: the control names that must each appear exactly once, the control that should
// start with focus, and texts that must be shown.
void TestAuthScreens::controlsAreThereByName_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("focused"); // the control that starts with focus
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("sign-in")
        << SignIn << true
        << QStringList{"Email", "Kata sandi",           "Tampilkan kata sandi", "Lupa kata sandi?",
                       "Masuk", "Daftar sebagai Owner", "Kebijakan privasi"}
        << "Email"
        << QStringList{"Masuk", "Belum punya akun?", "Absen, kerja, kasbon, gaji. Satu tempat.",
                       "Lumora"};
    QTest::newRow("registration")
        << Register << true
        << QStringList{"Nama",   "Email", "Kata sandi",       "Tampilkan kata sandi",
                       "Daftar", "Masuk", "Kebijakan privasi"}
        << "Nama"
        << QStringList{
               "Buat akun", "Sudah punya akun?",
               "Pendaftaran ini untuk membuat usaha. Karyawan masuk dengan akun dari Owner.",
               "Nama lengkap"};
    QTest::newRow("reset") << Reset << true
                           << QStringList{"Email", "Kirim tautan", "Kembali ke masuk"} << "Email"
                           << QStringList{"Atur ulang kata sandi"};
    QTest::newRow("onboarding") << Onboarding << false
                                << QStringList{"Nama usaha",      "Zona waktu",     "WIB — Jakarta",
                                               "WITA — Makassar", "WIT — Jayapura", "Buat usaha",
                                               "Keluar"}
                                << "Nama usaha"
                                << QStringList{"Buat usaha", "Contoh: Bengkel Maju"};
    QTest::newRow("disabled") << Disabled << false << QStringList{"Keluar", "disabledIcon"}
                              << "Keluar" << QStringList{"Akun dinonaktifkan", "Hubungi Owner."};
}

// Each named control must exist once and each text must be shown. Focus is polled, because it may
// arrive only after the window becomes active.
void TestAuthScreens::controlsAreThereByName()
{
    QFETCH(QString, screen);
    QFETCH(bool, framed);
    QFETCH(QStringList, names);
    QFETCH(QString, focused);
    QFETCH(QStringList, texts);

    QVERIFY(show(screen, framed));
    for (const QString& name : names)
        QVERIFY2(one(name), qPrintable(name));
    for (const QString& text : texts)
        QVERIFY2(showsText(m_view->rootObject(), text), qPrintable(text));
    // value(0) yields nullptr on no match, which the next QVERIFY catches.
    QQuickItem* first = named(m_view->rootObject(), focused).value(0);
    QVERIFY(first);
    QTRY_VERIFY(m_view->activeFocusItem() && within(m_view->activeFocusItem(), first));
}

void TestAuthScreens::keyboardWorksTheSignInForm()
{
    // The 300 ms delay on the 401 answer keeps the request in flight long enough to observe the
    // busy button.
    m_transport.setAnswer([](const HttpRequest&) { return CannedTransport::reply(401, "{}"); });
    m_transport.setDelayMs(300);
    QVERIFY(show(SignIn, true));
    QTRY_VERIFY(m_view->activeFocusItem());

    typeText(m_view.get(), QStringLiteral("budi@bengkelmaju.id"));
    QTest::keyClick(m_view.get(), Qt::Key_Tab);
    // Tab must move focus from the e-mail field into the password control.
    QVERIFY(within(m_view->activeFocusItem(), one("Kata sandi")));
    typeText(m_view.get(), QStringLiteral("rahasia88"));
    QTest::keyClick(m_view.get(), Qt::Key_Return);

    // Sent at once; while the answer is awaited the button says so and
    // takes no presses.
    QCOMPARE(m_transport.count(QStringLiteral("/api/auth/sign-in/email")), 1);
    // The request is counted right after Return with no event-loop wait, so the key press sends
    // synchronously.
    QCOMPARE(one("Masuk")->property("busy").toBool(), true);
    QCOMPARE(one("Masuk")->isEnabled(), false);
    const QJsonObject body = QJsonDocument::fromJson(m_transport.requests().first().body).object();
    QCOMPARE(body.value("email").toString(), QStringLiteral("budi@bengkelmaju.id"));
    QCOMPARE(body.value("password").toString(), QStringLiteral("rahasia88"));
    // Busy clears once the delayed reply has been handled.
    QTRY_COMPARE(one("Masuk")->property("busy").toBool(), false);
    QCOMPARE(one("Masuk")->isEnabled(), true);
    // The refusal reaches the program's toast area.
    shell::Toasts* toasts = shell::Toasts::instance();
    // A 401 with an empty JSON body already yields the wrong-credentials text in the shell's toast
    // list.
    QCOMPARE(toasts->rowCount(), 1);
    QCOMPARE(toasts->data(toasts->index(0), shell::Toasts::TextRole).toString(),
             QStringLiteral("Email atau kata sandi salah."));
}

// Return on an empty register form must show each of the three messages inside its own named field
// and send nothing.
void TestAuthScreens::enterOnAnEmptyFormShowsTheMessagesUnderTheFields()
{
    QVERIFY(show(Register, true));
    QTRY_VERIFY(m_view->activeFocusItem());
    QTest::keyClick(m_view.get(), Qt::Key_Return);

    QVERIFY(showsText(one("Nama"), QStringLiteral("Nama minimal 2 huruf.")));
    QVERIFY(showsText(one("Email"), QStringLiteral("Email wajib diisi.")));
    QVERIFY(showsText(one("Kata sandi"), QStringLiteral("Kata sandi minimal 8 karakter.")));
    QCOMPARE(m_transport.requests().size(), 0);
}

void TestAuthScreens::notConnectedBuildShowsTheCaption()
{
    // An empty base URL gives a core the screens treat as not connected.
    makeCore(QString());
    QVERIFY(show(SignIn, true));
    QQuickItem* caption = one("notConnectedCaption");
    QVERIFY(caption);
    QVERIFY(caption->property("text").toString().startsWith(
        "Aplikasi rilis belum terhubung ke server."));
    // The submit button is disabled as well as the caption being shown.
    QCOMPARE(one("Masuk")->isEnabled(), false);
}

void TestAuthScreens::resetShowsTheNoteBelowTheButton()
{
    QVERIFY(show(Reset, true));
    QVERIFY(!one("resetSentNote"));
    typeText(m_view.get(), QStringLiteral("siapa@contoh.test"));
    // Key_Enter, the keypad key, must submit just as Return does in the other tests.
    QTest::keyClick(m_view.get(), Qt::Key_Enter);
    QTRY_VERIFY(one("resetSentNote"));
    QQuickItem* note = one("resetSentNote");
    QVERIFY(showsText(note, QStringLiteral("Jika email terdaftar, tautan sudah dikirim.")));
    // Polled, because the note's position may settle after it first appears; the note must lie
    // below the button in scene coordinates.
    QTRY_VERIFY(note->mapToScene({0, 0}).y() > one("Kirim tautan")->mapToScene({0, 0}).y());
    QVERIFY(one("Kirim tautan")->isEnabled());
}

// Skipped unless LUMORA_AUTH_SHOTS names a folder. Each shot rebuilds the view, runs its prepare
// step, waits 150 ms, and saves a PNG named after the shot and theme, first for every shot in
// light and then in dark.
void TestAuthScreens::shots()
{
    const QString folder = qEnvironmentVariable("LUMORA_AUTH_SHOTS");
    if (folder.isEmpty())
        QSKIP("set LUMORA_AUTH_SHOTS to a folder to write the pictures");
    QDir().mkpath(folder);
    struct Shot
    {
        QString name;
        QString screen;
        bool framed;
        // Empty for shots of an untouched screen; show is always called before it runs.
        std::function<void()> prepare;
    };
    const QList<Shot> list{
        {"sign-in", SignIn, true, {}},
        {"sign-in-errors", SignIn, true,
         [this]() { QTest::keyClick(m_view.get(), Qt::Key_Return); }},
        {"register", Register, true, {}},
        {"reset-sent", Reset, true,
         [this]() {
             typeText(m_view.get(), QStringLiteral("siapa@contoh.test"));
             QTest::keyClick(m_view.get(), Qt::Key_Return);
             QTRY_VERIFY(one("resetSentNote"));
         }},
        {"onboarding", Onboarding, false, {}},
        {"disabled", Disabled, false, {}},
    };
    for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        for (const Shot& shot : list) {
            QVERIFY(show(shot.screen, shot.framed, theme));
            if (shot.prepare)
                shot.prepare();
            // The fixed wait gives rendering time to settle before grabWindow.
            QTest::qWait(150);
            const QImage image = m_view->grabWindow();
            QVERIFY(!image.isNull());
            QVERIFY(image.save(QDir(folder).filePath(shot.name + "-" + theme + ".png")));
        }
    }
    // The not-connected shot needs a core with an empty base URL, so it is taken last, in light
    // only.
    makeCore(QString());
    QVERIFY(show(SignIn, true));
    QVERIFY(m_view->grabWindow().save(QDir(folder).filePath("sign-in-not-connected-light.png")));
}

QTEST_MAIN(TestAuthScreens)
#include "tst_auth_screens.moc"
