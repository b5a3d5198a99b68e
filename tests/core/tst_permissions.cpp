/*
 * Checks the permission helpers that sort a signed-in user into a role kind and derive what that
 * user may see or do. Every test builds a CurrentUser through user(), which packs a UserSpec into
 * one fixed JSON shape, so cases differ only in the permission keys, module names, role slug,
 * owner flag or employee record they set. roleKind, mustAttend and labels are data-driven: each
 * _data slot fills a table and the matching slot fetches one row, while derivedRules and
 * permissionKeyParts check fixed cases.
 */
#include "core/permissions.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace lumora;
using namespace lumora::permissions;

namespace {

// Defaults describe an ordinary staff member whose employee record requires attendance. Brace
// initialisers fill fields in declaration order, so {{"role.manage"}, AllModules, "manager"} sets
// permissions, modules and roleSlug and leaves the rest at their defaults.
struct UserSpec
{
    QStringList permissions;
    QStringList modules;
    QString roleSlug = QStringLiteral("staff");
    bool platformOwner = false;
    // A QJsonValue rather than an object, so mustAttend rows can pass Null as well as objects with
    // or without the field.
    QJsonValue employee = QJsonObject{{"id", "e1"}, {"attendanceRequired", 1}};
};

CurrentUser user(const UserSpec& userSpec)
{
    // Organisation "o1" and role id "r1" are fixed; only the role slug varies between cases.
    return CurrentUser(QJsonObject{
        {"activeOrganizationId", "o1"},
        {"platformOwner", userSpec.platformOwner},
        {"role", QJsonObject{{"id", "r1"}, {"name", "Peran"}, {"slug", userSpec.roleSlug}}},
        {"permissions", QJsonArray::fromStringList(userSpec.permissions)},
        {"modules", QJsonArray::fromStringList(userSpec.modules)},
        {"employee", userSpec.employee},
    });
}

// Every module name, so the admin users below are never limited by a missing module.
const QStringList AllModules{"home",     "attendance",   "attendance_review", "employees", "jobs",
                             "cash_advance", "payroll", "transactions", "reports", "roles",
                             "branches", "settings", "audit", "profile"};

} // namespace

// Needed before UserSpec can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(UserSpec)

class TestPermissions : public QObject
{
    Q_OBJECT

private slots:
    void roleKind_data()
    {
        QTest::addColumn<UserSpec>("userSpec");
        QTest::addColumn<QString>("kind");
        // Rows show the precedence: organization.manage with attendance.review gives admin;
        // attendance.review gives supervisor even alongside transaction.create; transaction.create
        // gives cashier only when the transactions module is present; an empty spec gives
        // employee.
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
        // Compared through roleKindName so the table can hold readable names.
        QCOMPARE(roleKindName(permissions::roleKind(user(userSpec))), kind);
    }

    void derivedRules()
    {
        // With payroll.calculate and job.view_all, jobs are expected grouped by person; staff
        // below get grouping by date.
        const CurrentUser owner = user({{"organization.manage", "role.manage", "payroll.calculate", "job.view_all"},
                                        AllModules, "admin"});
        QVERIFY(isPayrollManager(owner));
        QVERIFY(canUseAssistant(owner));
        QVERIFY(canSeePaySettings(owner));
        QCOMPARE(jobGrouping(owner), QStringLiteral("person"));

        // An operator of the service never sees the assistant.
        const CurrentUser operatorUser = user({{"organization.manage", "role.manage"}, AllModules, "admin", true});
        QVERIFY(!canUseAssistant(operatorUser));
        // role.manage without organization.manage is not enough for the assistant.
        QVERIFY(!canUseAssistant(user({{"role.manage"}, AllModules, "manager"})));

        const CurrentUser staff = user({{"payroll.view_own"}, {"home"}});
        QVERIFY(!isPayrollManager(staff));
        QVERIFY(!canSeePaySettings(staff));
        // Either route opens pay settings: the settings module alone, or the settings.manage
        // permission alone.
        QVERIFY(canSeePaySettings(user({{}, {"settings"}})));
        QVERIFY(canSeePaySettings(user({{"settings.manage"}, {}})));
        QCOMPARE(jobGrouping(staff), QStringLiteral("date"));
    }

    void mustAttend_data()
    {
        QTest::addColumn<QJsonValue>("employee");
        QTest::addColumn<bool>("expected");
        // Only an explicit attendanceRequired of 0 exempts; a missing record or a missing field
        // both count as required.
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
        // Only the employee record is overridden, so permissions and modules stay empty in every
        // row.
        userSpec.employee = employee;
        QCOMPARE(permissions::mustAttend(user(userSpec)), expected);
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
        // An unknown key falls back to the key itself rather than an empty label.
        QTest::newRow("unknown action shows its key") << "action" << "teleport" << "teleport";
    }
    void labels()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QFETCH(QString, label);
        // Any kind other than "group" or "action" goes to moduleLabel.
        const QString got = kind == "group" ? groupLabel(key) : kind == "action" ? actionLabel(key) : moduleLabel(key);
        QCOMPARE(got, label);
    }

    void permissionKeyParts()
    {
        // The key splits at its dot: "cash_advance.record_payment" gives group "cash_advance" and
        // action "record_payment".
        QCOMPARE(permissionGroup("cash_advance.record_payment"), QStringLiteral("cash_advance"));
        QCOMPARE(permissionAction("cash_advance.record_payment"), QStringLiteral("record_payment"));
    }
};

QTEST_GUILESS_MAIN(TestPermissions)
#include "tst_permissions.moc"
