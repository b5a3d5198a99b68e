// Navigation flows through the real client against lumora-service with the
// demo organization: where signing in leads, what the shell keeps across a
// layout switch, the disabled account's dead end and the live theme switch.

#include "core/appearance.h"
#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"
#include "ui/shell/router.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>

using lumora::uitest::UiDriver;

namespace {

// The demo organization's owner account, used by every flow that needs a fully signed-in shell.
const QString Owner = QStringLiteral("owner@bengkel-maju.test");

// Runs a driver call that returns false on failure and fails the test with the driver's last
// error, which usually carries the address, router status and shown texts.
#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

// Lightness of the window's background, read from a grab where no content is
// drawn (the bottom-right corner of the content column).
int backgroundLightness(UiDriver& ui)
{
    const QImage image = ui.grab();
    // Sampled 4 px in from the corner. Lightness runs from 0 to 255, and the tests split light
    // from dark at 128.
    return image.pixelColor(image.width() - 4, image.height() - 4).lightness();
}

} // namespace

class TestNavigationFlows : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();

    void signedOutAddressSurvivesSignIn();
    void wrongPasswordStaysOnSignIn();
    void signedInUserLeavesAuthScreens_data();
    void signedInUserLeavesAuthScreens();
    void resizeAcrossSidebarWidthKeepsScreen();
    void disabledAccountEndsOnNotice();
    void appearanceSwitchesThemeLive();

  private:
    UiDriver m_ui;
};

void TestNavigationFlows::initTestCase()
{
    DRIVE(m_ui.start());
}

void TestNavigationFlows::init()
{
    // A failed flow may leave a dialog open or the rail showing.
    DRIVE(m_ui.closePopups());
    // Back to the sidebar width, then signed out. Each test begins at 1440x900 on /login with an
    // empty toast log, whatever the previous test left behind.
    DRIVE(m_ui.resize(QSize(1440, 900)));
    DRIVE(m_ui.signOut());
}

void TestNavigationFlows::signedOutAddressSurvivesSignIn()
{
    // Opened while signed out, the protected address is sent to /login and kept as the redirect
    // search value, which signing in on the form must then follow.
    m_ui.open(QStringLiteral("/kasbon/abc"));
    DRIVE(m_ui.waitForPath(QStringLiteral("/login")));
    QCOMPARE(
        lumora::shell::Router::instance()->search().value(QStringLiteral("redirect")).toString(),
        QStringLiteral("/kasbon/abc"));

    DRIVE(m_ui.signInOnScreen(Owner));
    DRIVE(m_ui.waitForPath(QStringLiteral("/kasbon/abc")));
    DRIVE(m_ui.waitForItem(QStringLiteral("appShell")));
    QVERIFY(!m_ui.isShown(QStringLiteral("signInScreen")));
}

void TestNavigationFlows::wrongPasswordStaysOnSignIn()
{
    DRIVE(m_ui.signInOnScreen(Owner, QStringLiteral("bukan-sandinya")));
    // A toast matched here is also taken out of the log, so a later wait cannot match it again.
    DRIVE(m_ui.waitForToast(QStringLiteral("Email atau kata sandi salah.")));
    QCOMPARE(m_ui.path(), QStringLiteral("/login"));
    QVERIFY(!m_ui.isSignedIn());
    // The form is still there to try again.
    DRIVE(m_ui.waitForItem(QStringLiteral("signInScreen")));
}

void TestNavigationFlows::signedInUserLeavesAuthScreens_data()
{
    // Each row opens an auth screen while signed in and names where the router must land instead.
    // The last row gives a protocol-relative redirect pointing to another host, which must be
    // ignored in favour of the root.
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("landing");
    QTest::newRow("sign-in") << "/login"
                             << "/";
    QTest::newRow("registration") << "/register"
                                  << "/";
    QTest::newRow("password reset") << "/forgot-password"
                                    << "/";
    QTest::newRow("sign-in with a redirect") << "/login?redirect=%2Flainnya"
                                             << "/lainnya";
    QTest::newRow("sign-in with another site as redirect") << "/login?redirect=%2F%2Fcontoh.test"
                                                           << "/";
}

void TestNavigationFlows::signedInUserLeavesAuthScreens()
{
    QFETCH(QString, opened);
    QFETCH(QString, landing);

    DRIVE(m_ui.signIn(Owner));
    // Signing in and moving to /lainnya first means each auth screen is opened from inside the
    // shell.
    m_ui.open(QStringLiteral("/lainnya"));
    DRIVE(m_ui.waitForPath(QStringLiteral("/lainnya")));
    m_ui.open(opened);
    DRIVE(m_ui.waitForPath(landing));
    DRIVE(m_ui.waitForItem(QStringLiteral("appShell")));
}

void TestNavigationFlows::resizeAcrossSidebarWidthKeepsScreen()
{
    DRIVE(m_ui.signIn(Owner));
    m_ui.open(QStringLiteral("/lainnya"));
    DRIVE(m_ui.waitForPath(QStringLiteral("/lainnya")));
    DRIVE(m_ui.waitForItem(QStringLiteral("morePage")));
    // The QPointer turns null if the page item is destroyed. The comparisons below therefore prove
    // that the same page instance lives through both layout switches and is not rebuilt.
    const QPointer<QQuickItem> page = m_ui.find(QStringLiteral("morePage"));
    QVERIFY(m_ui.isShown(QStringLiteral("sidebar")));
    QVERIFY(!m_ui.isShown(QStringLiteral("rail")));
    // The sidebar layout puts the profile row on the page.
    QVERIFY(m_ui.isShown(QStringLiteral("moreProfile")));

    // 1100 wide is narrow enough for the rail layout, which drops the sidebar and the profile row
    // while the path stays the same.
    DRIVE(m_ui.resize(QSize(1100, 900)));
    DRIVE(m_ui.waitForItem(QStringLiteral("rail")));
    QVERIFY(!m_ui.isShown(QStringLiteral("sidebar")));
    QVERIFY(!m_ui.isShown(QStringLiteral("moreProfile")));
    QCOMPARE(m_ui.path(), QStringLiteral("/lainnya"));
    QCOMPARE(m_ui.find(QStringLiteral("morePage")), page.data());

    DRIVE(m_ui.resize(QSize(1440, 900)));
    DRIVE(m_ui.waitForItem(QStringLiteral("sidebar")));
    QVERIFY(!m_ui.isShown(QStringLiteral("rail")));
    QCOMPARE(m_ui.path(), QStringLiteral("/lainnya"));
    QVERIFY(page);
    QCOMPARE(m_ui.find(QStringLiteral("morePage")), page.data());
}

void TestNavigationFlows::disabledAccountEndsOnNotice()
{
    // Uses the form, so the screen's own routing after sign-in decides where the disabled account
    // ends up.
    DRIVE(m_ui.signInOnScreen(QStringLiteral("nonaktif@bengkel-maju.test")));
    DRIVE(m_ui.waitForPath(QStringLiteral("/disabled")));
    DRIVE(m_ui.waitForText(QStringLiteral("Akun dinonaktifkan")));

    // Nothing of the signed-in area opens for him.
    m_ui.open(QStringLiteral("/lainnya"));
    // The router turns the requested address back to /disabled, and the shell never appears.
    DRIVE(m_ui.waitForPath(QStringLiteral("/disabled")));
    QVERIFY(!m_ui.isShown(QStringLiteral("appShell")));

    // Signing out is the way out of the notice, and it lands signed out on /login.
    DRIVE(m_ui.click(QStringLiteral("Keluar")));
    DRIVE(m_ui.waitForPath(QStringLiteral("/login")));
    QVERIFY(!m_ui.isSignedIn());
}

void TestNavigationFlows::appearanceSwitchesThemeLive()
{
    DRIVE(m_ui.signIn(Owner));
    m_ui.open(QStringLiteral("/lainnya"));
    DRIVE(m_ui.waitForItem(QStringLiteral("Tampilan")));
    // Forcing light first gives the loop a known starting scheme, whatever preference was stored
    // before.
    m_ui.setTheme(QStringLiteral("light"));
    DRIVE(m_ui.waitUntilSettled());
    QVERIFY2(backgroundLightness(m_ui) > 128, "light theme draws a dark background");

    const struct
    {
        QString label;
        QString choice;
        bool dark;
    } steps[] = {{QStringLiteral("Gelap"), QStringLiteral("dark"), true},
                 {QStringLiteral("Terang"), QStringLiteral("light"), false}};
    // Dark, then light. Each step opens the appearance dialog from its row, picks a label and
    // waits for the dialog to close. Only then does it check the stored choice, the persisted
    // setting, the window colour and the pixels actually drawn.
    for (const auto& step : steps) {
        DRIVE(m_ui.click(QStringLiteral("Tampilan")));
        DRIVE(m_ui.waitForItem(QStringLiteral("appearanceDialog")));
        DRIVE(m_ui.click(step.label));
        DRIVE(m_ui.waitUntilGone(QStringLiteral("appearanceDialog")));

        QCOMPARE(lumora::Appearance::instance()->choice(), step.choice);
        // A default-constructed QSettings reads the store the client writes the theme choice to.
        QCOMPARE(QSettings().value(QStringLiteral("theme")).toString(), step.choice);
        // Same screen, redrawn in the other scheme; the row names the choice.
        QCOMPARE(m_ui.path(), QStringLiteral("/lainnya"));
        const QColor window = m_ui.window()->property("color").value<QColor>();
        // Both the window's colour property and a grabbed frame are checked, so a scheme that is
        // set but not yet redrawn would fail here.
        QCOMPARE(window.lightness() < 128, step.dark);
        QCOMPARE(backgroundLightness(m_ui) < 128, step.dark);
        DRIVE(m_ui.waitForText(step.label));
    }
}

LUMORA_UI_TEST_MAIN(TestNavigationFlows)

#include "tst_navigation_flows.moc"
