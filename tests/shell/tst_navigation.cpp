/*
 * Tests how a user's permissions and modules shape navigation once the cash advances, jobs and
 * transactions features are registered. Helpers build a CurrentUser from permission and module
 * lists and reduce item lists to their keys, so comparisons cover both membership and order.
 * Tables cover the team target, the desktop main and settings lists with the start page, and the
 * module guards. Other tests check quick-create entries and the button, the admin start list, and
 * how FeatureRegistry entries add or replace rows.
 */
#include "features/cash-advances/cash_advances_feature.h"
#include "features/jobs/jobs_feature.h"
#include "features/transactions/transactions_feature.h"
#include "tests/shell/user_fixture.h"
#include "ui/shell/feature_registry.h"
#include "ui/shell/navigation.h"

#include <QtTest>

using namespace lumora;
using namespace lumora::shell;
using namespace lumora::shell::testing;

namespace {

// roleSlug defaults to staff; rows pass admin where the role itself is meant to matter.
CurrentUser user(const QStringList& permissions, const QStringList& modules,
                 const QString& roleSlug = QStringLiteral("staff"))
{
    UserSpec userSpec;
    userSpec.permissions = permissions;
    userSpec.modules = modules;
    userSpec.roleSlug = roleSlug;
    return makeUser(userSpec);
}

QStringList keys(const QList<NavItem>& items)
{
    QStringList out;
    for (const NavItem& item : items)
        out << item.key;
    return out;
}

} // namespace

// The navigation with the program's features registered (cash advances
// brings "kasbon", jobs and the till their quick-create entries), and what
// the registry changes in it.
class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function, and the registry is one process-wide instance.
    // Clearing it first gives each test the same three registrations, even after a test has
    // emptied it.
    void init()
    {
        FeatureRegistry::instance().clear();
        cash_advances::registerCashAdvances(FeatureRegistry::instance());
        jobs::registerJobs(FeatureRegistry::instance());
        transactions::registerTransactions(FeatureRegistry::instance());
    }

    void teamTarget_data()
    {
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<QString>("target");
        // The employees module wins over review when both are on; with neither, the team entry has
        // no target and the expected value is empty.
        QTest::newRow("employees first") << QStringList{"attendance_review", "employees"} << "/employees";
        QTest::newRow("review otherwise") << QStringList{"attendance_review"} << "/attendance/review";
        QTest::newRow("none") << QStringList{"home"} << "";
    }
    void teamTarget()
    {
        QFETCH(QStringList, modules);
        QFETCH(QString, target);
        QCOMPARE(shell::teamTarget(user({}, modules)), target);
    }

    void quickCreate()
    {
        // Each line joins key, label and address with spaces, and the expected order is
        // transaction, job, kasbon, employee.
        const CurrentUser owner = user({"organization.manage", "transaction.create", "job.create_for_others",
                                        "cash_advance.create_for_employee", "employee.create"},
                                       allModules());
        QStringList seen;
        for (const QuickCreateEntry& e : quickCreateEntries(owner))
            seen << e.key + ' ' + e.label + ' ' + e.address();
        QCOMPARE(seen, QStringList({"transaction Transaksi /transaksi/new", "job Pekerjaan /jobs/new",
                                    "kasbon Kasbon /kasbon/new", "employee Karyawan baru /employees?new=1"}));
        QVERIFY(showsQuickCreate(owner));

        // Permission without its module gives no entry.
        QVERIFY(quickCreateEntries(user({"transaction.create"}, {"home"})).isEmpty());
        QVERIFY(quickCreateEntries(user({"cash_advance.request"}, {"home"})).isEmpty());
        // Only admins get the quick-create button, even with entries.
        const CurrentUser cashier = user({"transaction.create"}, {"transactions"});
        // The cashier has one entry yet no button, so the button needs an admin as well as at
        // least one entry.
        QCOMPARE(quickCreateEntries(cashier).size(), 1);
        QVERIFY(!showsQuickCreate(cashier));
        // An admin with nothing to create has no button either.
        QVERIFY(!showsQuickCreate(user({"organization.manage"}, allModules())));
    }

    void navigation_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<QString>("roleSlug");
        // main and settings are the expected key sequences of desktopNavigation, and start is what
        // startPage returns. Every row's settings list ends with more, even when main is empty.
        QTest::addColumn<QStringList>("main");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("start");
        QTest::newRow("owner with everything")
            << QStringList{"organization.manage", "role.manage", "employee.create"} << allModules() << "admin"
            << QStringList{"home", "team", "jobs", "kasbon", "transactions", "payroll", "reports"}
            << QStringList{"branches", "pay_settings", "roles", "assistant", "audit", "more"} << "/";
        // Without home, the start page moves on to the first reachable area, here /payroll.
        QTest::newRow("admin without home and team")
            << QStringList{"organization.manage", "employee.create"} << QStringList{"payroll", "employees_off"}
            << "staff" << QStringList{"payroll"} << QStringList{"pay_settings", "more"} << "/payroll";
        QTest::newRow("supervisor sees extra areas after the main list")
            << QStringList{"attendance.review"}
            << QStringList{"home", "attendance", "attendance_review", "jobs", "reports", "transactions"} << "staff"
            << QStringList{"home", "attendance", "team", "jobs", "transactions", "reports"} << QStringList{"more"}
            << "/";
        QTest::newRow("cashier") << QStringList{"transaction.create"}
                                 << QStringList{"transactions", "attendance", "payroll"} << "staff"
                                 << QStringList{"attendance", "transactions", "payroll"} << QStringList{"more"}
                                 << "/transaksi";
        QTest::newRow("only cash advances starts there")
            << QStringList{} << QStringList{"cash_advance"} << "staff" << QStringList{"kasbon"}
            << QStringList{"more"} << "/kasbon";
        // With no module at all main is empty and the start page falls back to /profile.
        QTest::newRow("no module at all") << QStringList{} << QStringList{} << "staff" << QStringList{}
                                          << QStringList{"more"} << "/profile";
        // audit is listed under settings rather than main, and it is still the start page when it
        // is the only area.
        QTest::newRow("employee with only audit") << QStringList{} << QStringList{"audit"} << "staff"
                                                  << QStringList{} << QStringList{"audit", "more"} << "/audit";
    }
    void navigation()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QStringList, modules);
        QFETCH(QString, roleSlug);
        QFETCH(QStringList, main);
        QFETCH(QStringList, settings);
        QFETCH(QString, start);
        const CurrentUser u = user(permissions, modules, roleSlug);
        const DesktopNavigation nav = desktopNavigation(u);
        QCOMPARE(keys(nav.main), main);
        QCOMPARE(keys(nav.settings), settings);
        QCOMPARE(startPage(u), start);
    }

    void adminStartListSkipsCatat()
    {
        // catat stays in the list but has no path, so the start page moves on.
        const CurrentUser admin = user({"organization.manage", "employee.create"}, {"payroll", "employees"});
        QCOMPARE(keys(filterNavItems(admin, startList(RoleKind::Admin))),
                 QStringList({"team", "catat", "payroll", "more"}));
        // noTeam lacks the employees module, so team is filtered out and catat leads the filtered
        // list.
        const CurrentUser noTeam =
            user({"organization.manage", "payroll.calculate", "transaction.create"}, {"payroll", "transactions"});
        QCOMPARE(keys(filterNavItems(noTeam, startList(RoleKind::Admin))), QStringList({"catat", "payroll", "more"}));
        QCOMPARE(startPage(noTeam), QStringLiteral("/payroll"));
    }

    void teamItemTakesItsTarget()
    {
        // Asked for by key, the team item takes its path and module from the team target, here the
        // review screen with only attendance_review on, while its label stays Tim.
        const QList<NavItem> items = filterNavItems(user({}, {"attendance_review"}), {"team"});
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().path, QStringLiteral("/attendance/review"));
        QCOMPARE(items.first().module, QStringLiteral("attendance_review"));
        QCOMPARE(items.first().label, QStringLiteral("Tim"));
    }

    void guards_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<QString>("attendanceRedirect");
        // Empty means access is allowed. With no user both functions redirect to /, and a user
        // without the attendance area is sent to /laporan.
        QTest::newRow("module on") << true << QStringList{"jobs", "attendance"} << "jobs" << "" << "";
        QTest::newRow("module off goes to start") << true << QStringList{"home", "attendance_review"} << "jobs" << "/" << "";
        QTest::newRow("no user") << false << QStringList{} << "jobs" << "/" << "/";
        QTest::newRow("no attendance area") << true << QStringList{"reports"} << "reports" << "" << "/laporan";
    }
    void guards()
    {
        QFETCH(bool, signedIn);
        QFETCH(QStringList, modules);
        QFETCH(QString, module);
        QFETCH(QString, redirect);
        QFETCH(QString, attendanceRedirect);
        // signedIn false uses a default-constructed CurrentUser with no permissions or modules.
        const CurrentUser u = signedIn ? user({}, modules) : CurrentUser();
        QCOMPARE(requireModule(u, module).value_or(QString()), redirect);
        QCOMPARE(requireAttendanceArea(u).value_or(QString()), attendanceRedirect);
    }

    // Without its feature an area has no entry anywhere; a registered entry
    // takes the place of the shell's row with the same key.
    void registryDecidesTheFeatureEntries()
    {
        const CurrentUser owner = user({"organization.manage", "cash_advance.create_for_employee"}, allModules(),
                                       QStringLiteral("admin"));
        // Clearing here affects this test only, because init registers the features again before
        // the next one.
        FeatureRegistry::instance().clear();
        QVERIFY(!keys(desktopNavigation(owner).main).contains("kasbon"));
        QVERIFY(quickCreateEntries(owner).isEmpty());
        // Without the cash advances feature, a user with only cash_advance has no area to start on
        // and falls back to /profile.
        QCOMPARE(startPage(user({}, {"cash_advance"})), QStringLiteral("/profile"));

        NavItem registered;
        registered.key = QStringLiteral("jobs");
        registered.path = QStringLiteral("/kerja");
        registered.module = QStringLiteral("jobs");
        registered.label = QStringLiteral("Kerja");
        // The registered jobs item replaces the shell's own jobs row. navItem then reports its
        // path /kerja, while group comes back as main even though the registered item never set
        // it.
        FeatureRegistry::instance().addNavItem(registered);
        const NavItem jobs = navItem(QStringLiteral("jobs"));
        QCOMPARE(jobs.path, QStringLiteral("/kerja"));
        QCOMPARE(jobs.group, QStringLiteral("main"));
    }
};

QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
