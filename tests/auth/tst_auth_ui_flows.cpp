// The auth screens in the real client against lumora-service: what a person
// types and presses on registration, onboarding and the password reset, and
// where each press leads.

#include "core/client_core.h"
#include "core/session.h"
#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"

#include <QUuid>

using lumora::uitest::UiDriver;

// DRIVE wraps a driver step that returns bool: when it returns false the test fails and prints
// m_ui.error(), so the failure report names what the driver could not find or reach.
#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

class TestAuthUiFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void registerThenCreateTheBusiness();
    void onboardingSignOutReturnsToSignIn();
    void resetFromSignInAndBack();
    void signInWithRedirectLandsThere();

private:
    // Registers a fresh owner through the screen and waits for onboarding.
    bool registerOwner();

    // One driver serves the whole test case. It is started once in initTestCase, and its signed-in
    // state carries from one test to the next until init resets it.
    UiDriver m_ui;
};

void TestAuthUiFlows::initTestCase()
{
    // The client is started once. If this fails, the test case stops before any flow runs.
    DRIVE(m_ui.start());
}

void TestAuthUiFlows::init()
{
    // Tests share one running client, so a test that ends signed in (every one that calls
    // registerOwner) would leave the next one on the wrong screen. Signing out and clearing toasts
    // gives each test a signed-out start with no leftover messages.
    if (m_ui.isSignedIn())
        DRIVE(m_ui.signOut());
    m_ui.clearToasts();
}

bool TestAuthUiFlows::registerOwner()
{
    // Ten characters taken from a fresh UUID make the address unique on every run, so registering
    // again against the same server never hits an existing account.
    const QString email = QStringLiteral("ui-%1@usaha-baru.test")
                              .arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
    m_ui.open(QStringLiteral("/register"));
    // The && chain stops at the first step that fails. The false it returns then reaches DRIVE
    // with that step's error. Success means the new owner landed on /onboarding with its screen
    // loaded.
    return m_ui.waitForItem(QStringLiteral("registerScreen")) &&
           m_ui.type(QStringLiteral("Nama"), QStringLiteral("Made Wirawan")) &&
           m_ui.type(QStringLiteral("Email"), email) &&
           m_ui.type(QStringLiteral("Kata sandi"), QStringLiteral("sandi-baru-123")) &&
           m_ui.click(QStringLiteral("Daftar")) &&
           m_ui.waitForPath(QStringLiteral("/onboarding")) &&
           m_ui.waitForItem(QStringLiteral("onboardingScreen"));
}

void TestAuthUiFlows::registerThenCreateTheBusiness()
{
    DRIVE(registerOwner());
    // A name too short stays on the form with the message under the field.
    DRIVE(m_ui.type(QStringLiteral("Nama usaha"), QStringLiteral("B")));
    DRIVE(m_ui.click(QStringLiteral("Buat usaha")));
    DRIVE(m_ui.waitForText(QStringLiteral("Nama usaha minimal 2 huruf.")));
    // The validation message appears and the path is still /onboarding, so the short name did not
    // move the user on.
    QCOMPARE(m_ui.path(), QStringLiteral("/onboarding"));

    DRIVE(m_ui.type(QStringLiteral("Nama usaha"), QStringLiteral("Bengkel Bali Jaya")));
    // The WITA option picked here is what the last compare reads back from the session as
    // Asia/Makassar.
    DRIVE(m_ui.click(QStringLiteral("WITA — Makassar")));
    DRIVE(m_ui.click(QStringLiteral("Buat usaha")));
    DRIVE(m_ui.waitForPath(QStringLiteral("/")));
    // An empty toast list after landing on "/" shows that creating the business raised no message.
    QCOMPARE(m_ui.toasts(), QStringList());
    // The session fields are read only after meLoaded, since the path can change to "/" before the
    // owner's data has been fetched.
    DRIVE(m_ui.waitUntil([this] { return m_ui.core()->session()->meLoaded(); },
                         QStringLiteral("the new owner was never fetched")));
    QCOMPARE(m_ui.core()->session()->organizationName(), QStringLiteral("Bengkel Bali Jaya"));
    QCOMPARE(m_ui.core()->session()->organizationTimeZone(), QStringLiteral("Asia/Makassar"));
}

void TestAuthUiFlows::onboardingSignOutReturnsToSignIn()
{
    DRIVE(registerOwner());
    DRIVE(m_ui.click(QStringLiteral("Keluar")));
    DRIVE(m_ui.waitForPath(QStringLiteral("/login")));
    QCOMPARE(m_ui.isSignedIn(), false);
}

void TestAuthUiFlows::resetFromSignInAndBack()
{
    m_ui.open(QStringLiteral("/login"));
    DRIVE(m_ui.waitForItem(QStringLiteral("signInScreen")));
    DRIVE(m_ui.click(QStringLiteral("Lupa kata sandi?")));
    DRIVE(m_ui.waitForPath(QStringLiteral("/forgot-password")));
    DRIVE(m_ui.type(QStringLiteral("Email"), QStringLiteral("budi@bengkel-maju.test")));
    // Return submits the form from the keyboard. The fixed wording and the unchanged path show the
    // user stays on the reset screen after sending.
    m_ui.pressKey(Qt::Key_Return);
    DRIVE(m_ui.waitForText(QStringLiteral("Jika email terdaftar, tautan sudah dikirim.")));
    QCOMPARE(m_ui.path(), QStringLiteral("/forgot-password"));

    DRIVE(m_ui.click(QStringLiteral("Kembali ke masuk")));
    DRIVE(m_ui.waitForPath(QStringLiteral("/login")));
}

void TestAuthUiFlows::signInWithRedirectLandsThere()
{
    // The redirect target is URL-encoded, with %2F as the slash. After sign-in the client should
    // open /lainnya instead of its usual first screen.
    m_ui.open(QStringLiteral("/login?redirect=%2Flainnya"));
    DRIVE(m_ui.waitForItem(QStringLiteral("signInScreen")));
    DRIVE(m_ui.signInOnScreen(QStringLiteral("owner@bengkel-maju.test")));
    DRIVE(m_ui.waitForPath(QStringLiteral("/lainnya")));
}

LUMORA_UI_TEST_MAIN(TestAuthUiFlows)
#include "tst_auth_ui_flows.moc"
