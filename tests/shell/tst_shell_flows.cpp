// The shells through the real client against lumora-service: what each
// layout draws, the header's back link, quick-create, the not-found view,
// screens not built yet, and the sign-out bounce. With LUMORA_SHOTS_DIR set
// it also writes a picture of the shell for every demo account, layout and
// scheme into that folder.

#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"

#include "ui/shell/router.h"

#include <QDir>
#include <QQuickItem>

using lumora::uitest::UiDriver;

namespace {

// Wraps a driver call that returns bool; on failure the report carries m_ui.error() instead of
// only the failed expression. open and setTheme are called without it below.
#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

const QString Owner = QStringLiteral("owner@bengkel-maju.test");
// These two window sizes select the sidebar and the rail layout; the tests confirm this by
// checking which of "sidebar" and "rail" is shown.
const QSize Sidebar{1440, 900};
const QSize Rail{1100, 800};

} // namespace

class TestShellFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DRIVE(m_ui.start()); }
    // Runs before every test function. Signing out and restoring the sidebar size means each test
    // starts at login at the wide size, whatever the previous test left behind.
    void init()
    {
        DRIVE(m_ui.signOut());
        DRIVE(m_ui.resize(Sidebar));
    }

    void sidebarDrawsRoleNavigation()
    {
        DRIVE(m_ui.signIn(Owner));
        DRIVE(m_ui.waitForPath(QStringLiteral("/")));
        DRIVE(m_ui.waitForItem(QStringLiteral("sidebar")));
        // The sidebar and the rail are never shown together.
        QVERIFY(!m_ui.isShown(QStringLiteral("rail")));
        for (const char* key : {"nav-home", "nav-team", "nav-kasbon", "nav-roles", "nav-more"})
            QVERIFY2(m_ui.isShown(QString::fromLatin1(key)), key);
        // A navigation root has no back link; the bell names its state.
        QVERIFY(!m_ui.isShown(QStringLiteral("Kembali")));
        QVERIFY(m_ui.isShown(QStringLiteral("bell")));
    }

    void backLinkLeadsToBackTarget()
    {
        DRIVE(m_ui.signIn(Owner));
        // open is not wrapped, so waitForPath is what confirms the navigation. An unknown employee
        // id still lands on the detail path, which shows the back link; the list it leads to has
        // none.
        m_ui.open(QStringLiteral("/employees/unknown-id"));
        DRIVE(m_ui.waitForPath(QStringLiteral("/employees/unknown-id")));
        DRIVE(m_ui.click(QStringLiteral("Kembali")));
        DRIVE(m_ui.waitForPath(QStringLiteral("/employees")));
        QVERIFY(!m_ui.isShown(QStringLiteral("Kembali")));
    }

    void railQuickCreateOpensEntry()
    {
        DRIVE(m_ui.signIn(Owner));
        DRIVE(m_ui.resize(Rail));
        DRIVE(m_ui.waitForItem(QStringLiteral("rail")));
        QVERIFY(!m_ui.isShown(QStringLiteral("sidebar")));
        DRIVE(m_ui.click(QStringLiteral("Catat")));
        DRIVE(m_ui.waitForItem(QStringLiteral("quickCreateMenu")));
        for (const char* label : {"Transaksi", "Pekerjaan", "Kasbon", "Karyawan baru"})
            QVERIFY2(m_ui.isShown(QString::fromUtf8(label)), label);
        DRIVE(m_ui.click(QStringLiteral("Karyawan baru")));
        DRIVE(m_ui.waitUntilGone(QStringLiteral("quickCreateMenu")));
        // The team list opens its create dialog and drops "new" from the
        // address, so going back does not open it again.
        DRIVE(m_ui.waitForText(QStringLiteral("Uang makan per hari")));
        DRIVE(m_ui.waitForAddress(QStringLiteral("/employees")));
    }

    void unknownAddressOffersWayHome()
    {
        DRIVE(m_ui.signIn(Owner));
        m_ui.open(QStringLiteral("/tidak-ada"));
        DRIVE(m_ui.waitForText(QStringLiteral("Halaman tidak ditemukan")));
        // The test waits for the page to settle before clicking, as the flows below also do.
        DRIVE(m_ui.waitUntilSettled());
        DRIVE(m_ui.click(QStringLiteral("Ke Beranda")));
        DRIVE(m_ui.waitForPath(QStringLiteral("/")));
    }

    void signOutOnMorePageBouncesToLogin()
    {
        DRIVE(m_ui.signIn(Owner));
        m_ui.open(QStringLiteral("/lainnya"));
        DRIVE(m_ui.waitForText(QStringLiteral("Lumora 0.2.9")));
        DRIVE(m_ui.waitUntilSettled());
        DRIVE(m_ui.click(QStringLiteral("Keluar")));
        DRIVE(m_ui.waitForPath(QStringLiteral("/login")));
    }

    // One row per demo account; the row name becomes the prefix of every picture file.
    void shots_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("name");
        for (const char* who : {"owner", "supervisor", "kasir", "budi"})
            QTest::newRow(who) << QStringLiteral("%1@bengkel-maju.test").arg(QLatin1String(who))
                               << QString::fromLatin1(who);
    }
    void shots()
    {
        const QString dir = qEnvironmentVariable("LUMORA_SHOTS_DIR");
        // Without the variable the row is skipped, so ordinary runs write no files.
        if (dir.isEmpty())
            QSKIP("LUMORA_SHOTS_DIR is not set");
        QFETCH(QString, email);
        QFETCH(QString, name);
        QDir().mkpath(dir);
        DRIVE(m_ui.signIn(email));
        for (const char* address : {"/", "/lainnya"}) {
            m_ui.open(QString::fromLatin1(address));
            // For each account this takes 2 pages × 2 sizes × 2 schemes = 8 pictures, named like
            // dir/owner-home-rail-dark.png.
            for (const QSize size : {Sidebar, Rail}) {
                for (const char* theme : {"light", "dark"}) {
                    DRIVE(m_ui.resize(size));
                    m_ui.setTheme(QString::fromLatin1(theme));
                    DRIVE(m_ui.waitUntilSettled());
                    // address is a const char*, and comparing it with QByteArray("/") compares
                    // contents rather than pointers.
                    const QString page = address == QByteArray("/") ? QStringLiteral("home")
                                                                    : QStringLiteral("lainnya");
                    const QString file = QStringLiteral("%1/%2-%3-%4-%5.png")
                                             .arg(dir, name, page,
                                                  size == Sidebar ? QStringLiteral("sidebar")
                                                                  : QStringLiteral("rail"),
                                                  QString::fromLatin1(theme));
                    QVERIFY2(m_ui.grab().save(file), qPrintable(file));
                }
            }
        }
        // The scheme goes back to light so later rows and tests do not start in dark.
        m_ui.setTheme(QStringLiteral("light"));
    }

private:
    // One driver, and the client it started, serves every test; init resets its state between
    // tests.
    UiDriver m_ui;
};

LUMORA_UI_TEST_MAIN(TestShellFlows)
#include "tst_shell_flows.moc"
