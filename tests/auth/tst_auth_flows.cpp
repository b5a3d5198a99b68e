// The auth flows end to end: the screen models on a real client core,
// talking over HTTP to the built lumora-service with the demo organization.

#include "core/client_core.h"
#include "core/current_user.h"
#include "core/query_cache.h"
#include "core/session.h"
#include "core/token_store.h"
#include "tests/core/support/service_process.h"
#include "ui/auth/onboarding_model.h"
#include "ui/auth/register_model.h"
#include "ui/auth/reset_password_model.h"
#include "ui/auth/sign_in_model.h"
#include "ui/auth/sign_out_model.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <memory>

using namespace lumora;
using namespace lumora::auth;

namespace {
// The generous wait, in milliseconds, for each round trip to the real service.
constexpr int WaitMs = 20000;
const QString DemoPassword = QString::fromLatin1(ServiceProcess::DemoPassword);

// Ten characters of a random UUID give each call a new address, so registration never meets the
// taken-address refusal from an earlier run against the same service.
QString freshEmail()
{
    return QStringLiteral("owner-%1@usaha-baru.test")
        .arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
}
} // namespace

// End-to-end checks of the auth screen models. All tests share one service process, and each test
// gets a new client core.
class TestAuthFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signInLands_data();
    void signInLands();
    void wrongPasswordKeepsThePersonSignedOut();
    void registerThenOnboardingInMakassar();
    void takenAddressIsRefused();
    void resetRequestShowsTheSameNote_data();
    void resetRequestShowsTheSameNote();
    void signOutRevokesTheToken();

private:
    // Signs in through the form and returns where it went.
    QString signIn(const QString& email, const QString& password, const QVariant& redirect = {});

    // Started once in initTestCase, so every test works on the same database. Tests that register
    // accounts must use fresh addresses.
    ServiceProcess m_service;
    std::unique_ptr<ClientCore> m_core;
};

// QVERIFY2 fails the whole run with the service's error text when the service does not start.
void TestAuthFlows::initTestCase()
{
    QVERIFY2(m_service.start(QStringLiteral(LUMORA_SERVICE_BINARY)), qPrintable(m_service.error()));
}

// Each test gets a new ClientCore with an in-memory token store, so no sign-in carries over
// between tests. The core is registered as the instance before start().
void TestAuthFlows::init()
{
    ClientCore::Config config;
    config.baseUrl = m_service.baseUrl();
    config.tokenStore.backend = TokenStore::Backend::Memory;
    m_core = std::make_unique<ClientCore>(config);
    ClientCore::setInstance(m_core.get());
    m_core->start();
    QVERIFY(m_core->api()->isApiConfigured());
}

void TestAuthFlows::cleanup()
{
    // Destroying the core between tests drops its tokens and its cache.
    m_core.reset();
}

// Returns a label instead of a bool, so QCOMPARE shows what happened: the navigation target,
// "toast: " plus the first error text, or a marker in parentheses when the form would not send or
// stayed busy past WaitMs. Toasts are checked before navigations.
QString TestAuthFlows::signIn(const QString& email, const QString& password,
                              const QVariant& redirect)
{
    SignInModel form;
    form.setEmail(email);
    form.setPassword(password);
    form.setRedirect(redirect);
    QSignalSpy navigations(&form, &SignInModel::navigateRequested);
    QSignalSpy toasts(&form, &SignInModel::errorToast);
    if (!form.submit())
        return QStringLiteral("(not sent)");
    if (!QTest::qWaitFor([&]() { return !form.busy(); }, WaitMs))
        return QStringLiteral("(still busy)");
    if (!toasts.isEmpty())
        return QStringLiteral("toast: ") + toasts.first().first().toString();
    return navigations.isEmpty() ? QStringLiteral("(nowhere)")
                                 : navigations.first().first().toString();
}

void TestAuthFlows::signInLands_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("redirect");
    QTest::addColumn<QString>("landing");
    // Each row pairs an account with an optional redirect and the expected landing path. An empty
    // redirect is passed as a null QVariant.
    QTest::newRow("owner") << "owner@bengkel-maju.test"
                           << ""
                           << "/";
    // The session's e-mail is compared with the trimmed input, so the blanks must be stripped
    // somewhere along the sign-in path.
    QTest::newRow("owner, e-mail typed with blanks") << "  owner@bengkel-maju.test "
                                                     << ""
                                                     << "/";
    QTest::newRow("owner back to the address that sent him") << "owner@bengkel-maju.test"
                                                             << "/kasbon/12"
                                                             << "/kasbon/12";
    // A disabled employee lands on /disabled even though a redirect was given.
    QTest::newRow("disabled employee") << "nonaktif@bengkel-maju.test"
                                       << "/kasbon"
                                       << "/disabled";
    QTest::newRow("operator of the service") << "operator@lumora.test"
                                             << ""
                                             << "/platform";
}

void TestAuthFlows::signInLands()
{
    QFETCH(QString, email);
    QFETCH(QString, redirect);
    QFETCH(QString, landing);

    QCOMPARE(signIn(email, DemoPassword, redirect.isEmpty() ? QVariant() : QVariant(redirect)),
             landing);
    // Every row, including the disabled employee, ends with a stored token.
    QVERIFY(m_core->tokens()->hasToken());
    QCOMPARE(m_core->session()->currentUser().email(), email.trimmed());
}

void TestAuthFlows::wrongPasswordKeepsThePersonSignedOut()
{
    // The wrong-password toast text is compared exactly, and no token may be left behind.
    QCOMPARE(signIn(QStringLiteral("kasir@bengkel-maju.test"), QStringLiteral("bukan-sandinya")),
             QStringLiteral("toast: Email atau kata sandi salah."));
    QCOMPARE(m_core->tokens()->hasToken(), false);
}

void TestAuthFlows::registerThenOnboardingInMakassar()
{
    const QString email = freshEmail();
    RegisterModel registration;
    registration.setName(QStringLiteral("Putu Ayu"));
    registration.setEmail(email);
    registration.setPassword(QStringLiteral("sandi-baru-123"));
    QSignalSpy registered(&registration, &RegisterModel::navigateRequested);
    QVERIFY(registration.submit());
    QVERIFY(registered.wait(WaitMs));
    QCOMPARE(registered.first().first().toString(), QStringLiteral("/onboarding"));
    // Registration alone leaves the session waiting for onboarding rather than signed in to an
    // organization.
    QCOMPARE(m_core->session()->state(), SessionState::NeedsOnboarding);

    OnboardingModel onboarding;
    onboarding.setName(QStringLiteral("Warung Sate Ayu"));
    onboarding.setTimeZone(QStringLiteral("Asia/Makassar"));
    QSignalSpy created(&onboarding, &OnboardingModel::navigateRequested);
    QSignalSpy toasts(&onboarding, &OnboardingModel::errorToast);
    QVERIFY(onboarding.submit());
    QVERIFY(created.wait(WaitMs));
    QCOMPARE(toasts.size(), 0);
    QCOMPARE(created.first().first().toString(), QStringLiteral("/"));
    // After onboarding the cached me entry must be gone, so the next ensureMe fetches the new
    // organization instead of stale data.
    QCOMPARE(m_core->cache()->contains(Session::meKey()), false);

    // The fresh user works in the new organization, in exactly that zone.
    bool fetched = false;
    m_core->session()->ensureMe(this, [&](const ApiResult& result) {
        QVERIFY(result.ok());
        fetched = true;
    });
    // QTRY polls while the event loop runs, giving the ensureMe callback a chance to set fetched.
    QTRY_VERIFY_WITH_TIMEOUT(fetched, WaitMs);
    const CurrentUser user = m_core->session()->currentUser();
    QVERIFY(user.hasActiveOrganization());
    QCOMPARE(user.organizationName(), QStringLiteral("Warung Sate Ayu"));
    QCOMPARE(user.organizationTimeZone(), QStringLiteral("Asia/Makassar"));
}

void TestAuthFlows::takenAddressIsRefused()
{
    RegisterModel registration;
    registration.setName(QStringLiteral("Hendra"));
    // The demo seed already uses this address, so registration must refuse it.
    registration.setEmail(QStringLiteral("owner@bengkel-maju.test"));
    registration.setPassword(QStringLiteral("sandi-baru-123"));
    QSignalSpy toasts(&registration, &RegisterModel::errorToast);
    QVERIFY(registration.submit());
    QVERIFY(toasts.wait(WaitMs));
    QCOMPARE(toasts.first().first().toString(),
             QStringLiteral("Email ini sudah terdaftar. Masuk, atau pakai email lain."));
    QCOMPARE(m_core->tokens()->hasToken(), false);
}

void TestAuthFlows::resetRequestShowsTheSameNote_data()
{
    QTest::addColumn<QString>("email");
    // A known and an unknown address must show the same note, so the note does not reveal which
    // addresses are registered.
    QTest::newRow("known address") << "budi@bengkel-maju.test";
    QTest::newRow("unknown address") << "tidak-ada@contoh.test";
}

void TestAuthFlows::resetRequestShowsTheSameNote()
{
    QFETCH(QString, email);
    ResetPasswordModel form;
    form.setEmail(email);
    QVERIFY(form.submit());
    QTRY_VERIFY_WITH_TIMEOUT(!form.busy(), WaitMs);
    QCOMPARE(form.sentNote(), QStringLiteral("Jika email terdaftar, tautan sudah dikirim."));
}

void TestAuthFlows::signOutRevokesTheToken()
{
    QCOMPARE(signIn(QStringLiteral("supervisor@bengkel-maju.test"), DemoPassword),
             QStringLiteral("/"));
    // The token is saved before sign-out so it can be tried again after the client has forgotten
    // it.
    const QString oldToken = m_core->tokens()->token();

    SignOutModel action;
    QSignalSpy navigations(&action, &SignOutModel::navigateRequested);
    QVERIFY(action.signOut());
    QVERIFY(navigations.wait(WaitMs));
    QCOMPARE(navigations.first().first().toString(), QStringLiteral("/login"));
    QCOMPARE(m_core->tokens()->hasToken(), false);
    // Sign-out also marks the me data as not loaded, not just the token.
    QCOMPARE(m_core->session()->meLoaded(), false);

    // The service forgot the session too: the old token no longer works.
    m_core->tokens()->setToken(oldToken);
    // 0 means no answer yet, so the wait below ends on any status. Only a 401 passes the check.
    int status = 0;
    RequestOptions options;
    m_core->api()->apiJson(QStringLiteral("/api/me"), options, this,
                           [&](const ApiResult& result) { status = result.error.status; });
    QTRY_VERIFY_WITH_TIMEOUT(status != 0, WaitMs);
    QCOMPARE(status, 401);
}

// Runs with a non-GUI application object, since the tests need only the models and an event loop.
QTEST_GUILESS_MAIN(TestAuthFlows)
#include "tst_auth_flows.moc"
