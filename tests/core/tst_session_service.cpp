// Sign-in, registration, onboarding and sign-out against lumora-service over
// real HTTP on loopback.
#include "core/client_core.h"
#include "core/permissions.h"
#include "core/query_cache.h"
#include "core/session.h"
#include "support/service_process.h"

#include <QSignalSpy>
#include <QUuid>
#include <QtTest>

using namespace lumora;

namespace {

// Used for every sign-in and registration below.
const QString Password = QString::fromLatin1(ServiceProcess::DemoPassword);

// Result of one session operation: whether succeeded fired, and the text carried as the second
// signal argument, or a timeout marker.
struct Outcome
{
    bool ok = false;
    QString text;
};

} // namespace

// One service process is shared by every test and started once in initTestCase; each test builds
// its own ClientCore, so tokens and caches do not carry across tests.
class TestSessionService : public QObject
{
    Q_OBJECT

    ServiceProcess m_service;

    // The memory token backend keeps each core's token private to it; start() is called before the
    // core is handed out.
    std::unique_ptr<ClientCore> makeCore()
    {
        ClientCore::Config config;
        config.baseUrl = m_service.baseUrl();
        config.tokenStore.backend = TokenStore::Backend::Memory;
        auto core = std::make_unique<ClientCore>(config);
        core->start();
        return core;
    }

    // Runs one operation and waits for its end.
    template<typename Start>
    static Outcome run(Session& session, Start start)
    {
        // Both spies connect before start() runs, so a signal emitted inside the call itself, as
        // for refusals that never reach the network, is still caught.
        QSignalSpy ok(&session, &Session::succeeded);
        QSignalSpy failed(&session, &Session::failed);
        start();
        // Gives up after 20 seconds and reports the marker text as a failure.
        if (!QTest::qWaitFor([&] { return ok.count() + failed.count() > 0; }, 20000))
            return {false, QStringLiteral("<timeout>")};
        // A success takes priority if both signals fired; either way the text comes from the first
        // emission's argument at index 1.
        if (!ok.isEmpty())
            return {true, ok.first().at(1).toString()};
        return {false, failed.first().at(1).toString()};
    }

    static QString freshEmail()
    {
        // Twelve characters of a fresh UUID make the address unique per run, so registration never
        // meets an address left by an earlier run.
        return QStringLiteral("owner-%1@usaha-baru.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    }

private slots:
    void initTestCase()
    {
        // The binary path comes from a build-time macro; on failure the service's error text is
        // printed.
        QVERIFY2(m_service.start(QStringLiteral(LUMORA_SERVICE_BINARY)), qPrintable(m_service.error()));
    }

    // An empty roleKind marks accounts whose role and organization are not checked: the disabled
    // account and the console operator.
    void signInPerAccount_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<SessionState>("state");
        QTest::addColumn<QString>("roleKind");
        QTest::newRow("owner") << "owner@bengkel-maju.test" << SessionState::SignedIn << "admin";
        QTest::newRow("cashier") << "kasir@bengkel-maju.test" << SessionState::SignedIn << "cashier";
        QTest::newRow("disabled") << "nonaktif@bengkel-maju.test" << SessionState::Disabled << "";
        QTest::newRow("operator") << "operator@lumora.test" << SessionState::Console << "";
    }
    void signInPerAccount()
    {
        QFETCH(QString, email);
        QFETCH(SessionState, state);
        QFETCH(QString, roleKind);
        auto core = makeCore();
        Session& session = *core->session();
        const Outcome outcome = run(session, [&] { session.signIn(email, Password); });
        QVERIFY2(outcome.ok, qPrintable(outcome.text));
        QVERIFY(session.hasToken());
        QVERIFY(session.meLoaded());
        QCOMPARE(session.state(), state);
        QCOMPARE(session.epoch(), 2); // reset before the request and after it
        if (!roleKind.isEmpty()) {
            QCOMPARE(permissions::roleKindName(permissions::roleKind(session.currentUser())), roleKind);
            QCOMPARE(session.organizationName(), QStringLiteral("Bengkel Maju"));
            QCOMPARE(session.organizationTimeZone(), QStringLiteral("Asia/Jakarta"));
        }
    }

    void signInRefusals_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("text");
        // sent is what signIn returns: false when local checks reject the input before any
        // request, yet failed is still emitted with the message.
        QTest::addColumn<bool>("sent");
        QTest::newRow("wrong password") << "owner@bengkel-maju.test" << "salah-sekali" << "Email atau kata sandi salah." << true;
        QTest::newRow("unknown account") << "siapa@bengkel-maju.test" << "apa-saja-123" << "Email atau kata sandi salah." << true;
        QTest::newRow("password of 7 never sent") << "owner@bengkel-maju.test" << "1234567" << "Kata sandi minimal 8 karakter." << false;
        QTest::newRow("blank email never sent") << "   " << Password << "Email wajib diisi." << false;
    }
    void signInRefusals()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, text);
        QFETCH(bool, sent);
        auto core = makeCore();
        Session& session = *core->session();
        // Starts true so that a false can only come from signIn itself.
        bool started = true;
        const Outcome outcome = run(session, [&] { started = session.signIn(email, password); });
        QCOMPARE(outcome.ok, false);
        QCOMPARE(outcome.text, text);
        QCOMPARE(started, sent);
        // A refusal, local or from the service, leaves no token, a signed-out state and no
        // operation in progress.
        QVERIFY(!session.hasToken());
        QCOMPARE(session.state(), SessionState::SignedOut);
        QVERIFY(!session.busy());
    }

    void registerThenCreateOrganization()
    {
        auto core = makeCore();
        Session& session = *core->session();
        const QString email = freshEmail();
        Outcome outcome = run(session, [&] { session.registerOwner(QStringLiteral("Sari Wulandari"), email, Password); });
        QVERIFY2(outcome.ok, qPrintable(outcome.text));
        QVERIFY(session.hasToken());
        // A new owner has a token but no organization yet, hence onboarding.
        QCOMPARE(session.state(), SessionState::NeedsOnboarding);

        outcome = run(session, [&] { session.createOrganization(QStringLiteral("Bengkel Baru"), QStringLiteral("Asia/Makassar")); });
        QVERIFY2(outcome.ok, qPrintable(outcome.text));
        QVERIFY(!core->cache()->contains(Session::meKey())); // the guards fetch the fresh user
        // After the organization is created, the cached user is dropped and the state stays
        // Unknown until refreshMe loads the user again.
        QCOMPARE(session.state(), SessionState::Unknown);
        session.refreshMe();
        QTRY_COMPARE_WITH_TIMEOUT(session.state(), SessionState::SignedIn, 10000);
        QCOMPARE(session.organizationName(), QStringLiteral("Bengkel Baru"));
        QCOMPARE(session.organizationTimeZone(), QStringLiteral("Asia/Makassar"));
        QCOMPARE(permissions::roleKindName(permissions::roleKind(session.currentUser())), QStringLiteral("admin"));

        // The same address cannot register twice.
        auto other = makeCore();
        // A second core has its own memory token store, so this refusal comes from the service
        // rather than from local session state.
        outcome = run(*other->session(), [&] { other->session()->registerOwner(QStringLiteral("Sari"), email, Password); });
        QCOMPARE(outcome.ok, false);
        QCOMPARE(outcome.text, QStringLiteral("Email ini sudah terdaftar. Masuk, atau pakai email lain."));
    }

    void signOutEndsTheSessionOnBothSides()
    {
        auto core = makeCore();
        Session& session = *core->session();
        QVERIFY(run(session, [&] { session.signIn(QStringLiteral("budi@bengkel-maju.test"), Password); }).ok);
        // Keeps the token so it can be replayed after sign-out.
        const QString oldToken = core->tokens()->token();
        QVERIFY(!oldToken.isEmpty());

        QVERIFY(run(session, [&] { session.signOut(); }).ok);
        QVERIFY(!session.hasToken());
        QCOMPARE(session.state(), SessionState::SignedOut);
        // Sign-out also empties the query cache.
        QCOMPARE(core->cache()->size(), 0);

        // The service no longer honours the old token.
        core->tokens()->setToken(oldToken);
        std::optional<ApiResult> me;
        core->api()->apiJson(QStringLiteral("/api/me"), {}, nullptr, [&](const ApiResult& r) { me = r; });
        QTRY_VERIFY_WITH_TIMEOUT(me.has_value(), 10000);
        QCOMPARE(me->status, 401);
        QVERIFY(!core->tokens()->hasToken()); // and the 401 for the held token cleared it
    }

    void passwordResetAnswersTheSameForAnyAddress_data()
    {
        QTest::addColumn<QString>("email");
        QTest::newRow("known") << "owner@bengkel-maju.test";
        QTest::newRow("unknown") << "tidak-ada@bengkel-maju.test";
    }
    // Known and unknown addresses must get the same success text, so the answer does not reveal
    // which addresses are registered.
    void passwordResetAnswersTheSameForAnyAddress()
    {
        QFETCH(QString, email);
        auto core = makeCore();
        const Outcome outcome = run(*core->session(), [&] { core->session()->requestPasswordReset(email); });
        QVERIFY2(outcome.ok, qPrintable(outcome.text));
        QCOMPARE(outcome.text, QStringLiteral("Jika email terdaftar, tautan sudah dikirim."));
    }
};

QTEST_GUILESS_MAIN(TestSessionService)
#include "tst_session_service.moc"
