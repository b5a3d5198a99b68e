#include "core/permissions.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace lumora;
using namespace lumora::permissions;

namespace {

struct UserSpec
{
    QStringList permissions;
    QStringList modules;
    QString roleSlug = QStringLiteral("staff");
    bool platformOwner = false;
    QJsonValue employee = QJsonObject{{"id", "e1"}, {"attendanceRequired", 1}};
};

CurrentUser user(const UserSpec& userSpec)
{
    return CurrentUser(QJsonObject{
        {"activeOrganizationId", "o1"},
        {"platformOwner", userSpec.platformOwner},
        {"role", QJsonObject{{"id", "r1"}, {"name", "Peran"}, {"slug", userSpec.roleSlug}}},
        {"permissions", QJsonArray::fromStringList(userSpec.permissions)},
        {"modules", QJsonArray::fromStringList(userSpec.modules)},
        {"employee", userSpec.employee},
    });
}

QStringList keys(const QList<NavItem>& items)
{
    QStringList out;
    for (const NavItem& item : items)
        out << item.key;
    return out;
}

const QStringList AllModules{"home",     "attendance",   "attendance_review", "employees", "jobs",
                             "cash_advance", "payroll", "transactions", "reports", "roles",
                             "branches", "settings", "audit", "profile"};

} // namespace

Q_DECLARE_METATYPE(UserSpec)

class TestPermissions : public QObject
{
    Q_OBJECT

private slots:
    void roleKind_data()
    {
        QTest::addColumn<UserSpec>("userSpec");
        QTest::addColumn<QString>("kind");
        QTest::newRow("manage and review is admin")
            << UserSpec{{"organization.manage", "attendance.review"}, {"transactions"}} << "admin";
        QTest::newRow("review is supervisor") << UserSpec{{"attendance.review", "transaction.create"}, {"transactions"}}
                                              << "supervisor";
        QTest::newRow("till with module is cashier") << UserSpec{{"transaction.create"}, {"transactions"}} << "cashier";
        QTest::newRow("till without module is employee") << UserSpec{{"transaction.create"}, {"home"}} << "employee";
        QTest::newRow("nothing is employee") << UserSpec{} << "employee";
    }
    void roleKind()
    {
        QFETCH(UserSpec, userSpec);
        QFETCH(QString, kind);
        QCOMPARE(roleKindName(permissions::roleKind(user(userSpec))), kind);
    }

    void derivedRules()
    {
        const CurrentUser owner = user({{"organization.manage", "role.manage", "payroll.calculate", "job.view_all"},
                                        AllModules, "admin"});
        QVERIFY(isPayrollManager(owner));
        QVERIFY(canUseAssistant(owner));
        QVERIFY(canSeePaySettings(owner));
        QCOMPARE(jobGrouping(owner), QStringLiteral("person"));

        // An operator of the service never sees the assistant.
        const CurrentUser operatorUser = user({{"organization.manage", "role.manage"}, AllModules, "admin", true});
        QVERIFY(!canUseAssistant(operatorUser));
        QVERIFY(!canUseAssistant(user({{"role.manage"}, AllModules, "manager"})));

        const CurrentUser staff = user({{"payroll.view_own"}, {"home"}});
        QVERIFY(!isPayrollManager(staff));
        QVERIFY(!canSeePaySettings(staff));
        QVERIFY(canSeePaySettings(user({{}, {"settings"}})));
        QVERIFY(canSeePaySettings(user({{"settings.manage"}, {}})));
        QCOMPARE(jobGrouping(staff), QStringLiteral("date"));
    }

    void mustAttend_data()
    {
        QTest::addColumn<QJsonValue>("employee");
        QTest::addColumn<bool>("expected");
        QTest::newRow("no employee record") << QJsonValue(QJsonValue::Null) << true;
        QTest::newRow("required") << QJsonValue(QJsonObject{{"attendanceRequired", 1}}) << true;
        QTest::newRow("exempt") << QJsonValue(QJsonObject{{"attendanceRequired", 0}}) << false;
        QTest::newRow("field missing") << QJsonValue(QJsonObject{{"id", "e1"}}) << true;
    }
    void mustAttend()
    {
        QFETCH(QJsonValue, employee);
        QFETCH(bool, expected);
        UserSpec userSpec;
        userSpec.employee = employee;
        QCOMPARE(permissions::mustAttend(user(userSpec)), expected);
    }

    void teamTarget_data()
    {
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<QString>("target");
        QTest::newRow("employees first") << QStringList{"attendance_review", "employees"} << "/employees";
        QTest::newRow("review otherwise") << QStringList{"attendance_review"} << "/attendance/review";
        QTest::newRow("none") << QStringList{"home"} << "";
    }
    void teamTarget()
    {
        QFETCH(QStringList, modules);
        QFETCH(QString, target);
        QCOMPARE(permissions::teamTarget(user({{}, modules})), target);
    }

    void quickCreate()
    {
        const CurrentUser owner = user({{"organization.manage", "transaction.create", "job.create_for_others",
                                         "cash_advance.create_for_employee", "employee.create"},
                                        AllModules});
        const QList<QuickCreateEntry> entries = quickCreateEntries(owner);
        QStringList seen;
        for (const QuickCreateEntry& e : entries)
            seen << e.key + ' ' + e.label + ' ' + e.address();
        QCOMPARE(seen, QStringList({"transaction Transaksi /transaksi/new", "job Pekerjaan /jobs/new",
                                    "kasbon Kasbon /kasbon/new", "employee Karyawan baru /employees?new=1"}));
        QVERIFY(showsQuickCreate(owner));

        // Permission without its module gives no entry.
        QVERIFY(quickCreateEntries(user({{"transaction.create"}, {"home"}})).isEmpty());
        // Only admins get the quick-create button, even with entries.
        const CurrentUser cashier = user({{"transaction.create"}, {"transactions"}});
        QCOMPARE(quickCreateEntries(cashier).size(), 1);
        QVERIFY(!showsQuickCreate(cashier));
        // An admin with nothing to create has no button either.
        QVERIFY(!showsQuickCreate(user({{"organization.manage"}, AllModules})));
    }

    void navigation_data()
    {
        QTest::addColumn<UserSpec>("userSpec");
        QTest::addColumn<QStringList>("main");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("start");
        QTest::newRow("owner with everything")
            << UserSpec{{"organization.manage", "role.manage", "employee.create"}, AllModules, "admin"}
            << QStringList{"home", "team", "jobs", "kasbon", "transactions", "payroll", "reports"}
            << QStringList{"branches", "pay_settings", "roles", "assistant", "audit", "more"} << "/";
        QTest::newRow("admin without home and team")
            << UserSpec{{"organization.manage", "employee.create"}, {"payroll", "employees_off"}}
            << QStringList{"payroll"} << QStringList{"pay_settings", "more"} << "/payroll";
        QTest::newRow("supervisor sees extra areas after the main list")
            << UserSpec{{"attendance.review"}, {"home", "attendance", "attendance_review", "jobs", "reports", "transactions"}}
            << QStringList{"home", "attendance", "team", "jobs", "transactions", "reports"} << QStringList{"more"} << "/";
        QTest::newRow("cashier") << UserSpec{{"transaction.create"}, {"transactions", "attendance", "payroll"}}
                                 << QStringList{"attendance", "transactions", "payroll"} << QStringList{"more"}
                                 << "/transaksi";
        QTest::newRow("no module at all") << UserSpec{} << QStringList{} << QStringList{"more"} << "/profile";
        QTest::newRow("employee with only audit") << UserSpec{{}, {"audit"}} << QStringList{}
                                                  << QStringList{"audit", "more"} << "/audit";
    }
    void navigation()
    {
        QFETCH(UserSpec, userSpec);
        QFETCH(QStringList, main);
        QFETCH(QStringList, settings);
        QFETCH(QString, start);
        const CurrentUser u = user(userSpec);
        const DesktopNavigation nav = desktopNavigation(u);
        QCOMPARE(keys(nav.main), main);
        QCOMPARE(keys(nav.settings), settings);
        QCOMPARE(startPage(u), start);
    }

    void adminStartListSkipsCatat()
    {
        // catat stays in the list but has no path, so the start page moves on.
        const CurrentUser admin = user({{"organization.manage", "employee.create"}, {"payroll", "employees"}});
        QCOMPARE(keys(filterNavItems(admin, startList(RoleKind::Admin))),
                 QStringList({"team", "catat", "payroll", "more"}));
        const CurrentUser noTeam = user({{"organization.manage", "payroll.calculate", "transaction.create"},
                                         {"payroll", "transactions"}});
        QCOMPARE(keys(filterNavItems(noTeam, startList(RoleKind::Admin))), QStringList({"catat", "payroll", "more"}));
        QCOMPARE(startPage(noTeam), QStringLiteral("/payroll"));
    }

    void teamItemTakesItsTarget()
    {
        const QList<NavItem> items = filterNavItems(user({{}, {"attendance_review"}}), {"team"});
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
        const CurrentUser u = signedIn ? user({{}, modules}) : CurrentUser();
        QCOMPARE(requireModule(u, module).value_or(QString()), redirect);
        QCOMPARE(requireAttendanceArea(u).value_or(QString()), attendanceRedirect);
    }

    void labels_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("group") << "group" << "cash_advance" << "Kasbon";
        QTest::newRow("action") << "action" << "record_payment" << "Catat pembayaran";
        QTest::newRow("action void") << "action" << "void" << "Batalkan transaksi";
        QTest::newRow("module") << "module" << "roles" << "Peran & izin";
        QTest::newRow("unknown action shows its key") << "action" << "teleport" << "teleport";
    }
    void labels()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QFETCH(QString, label);
        const QString got = kind == "group" ? groupLabel(key) : kind == "action" ? actionLabel(key) : moduleLabel(key);
        QCOMPARE(got, label);
    }

    void permissionKeyParts()
    {
        QCOMPARE(permissionGroup("cash_advance.record_payment"), QStringLiteral("cash_advance"));
        QCOMPARE(permissionAction("cash_advance.record_payment"), QStringLiteral("record_payment"));
    }
};

QTEST_GUILESS_MAIN(TestPermissions)
#include "tst_permissions.moc"
