/*
 * Checks the pure rule functions behind the roles and audit screens, with no service and no GUI:
 * label lookups, grouping permissions, deciding whether a role draft changed and can be saved,
 * building the audit query, formatting row times, and rendering snapshots and changed fields. Most
 * slots are data-driven: each X_data slot fills a table and the matching X slot runs once per row
 * with QFETCH.
 */
#include "features/organization/audit_rules.h"
#include "features/organization/role_rules.h"
#include "ui/common/dates.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace lumora::organization;

class RolesAuditRulesTest : public QObject
{
    Q_OBJECT

  private slots:
    // QtTest pairs each X_data slot with X by name and runs X once per newRow.
    void labels_data();
    void labels();
    void permissionsGroupByFirstAppearance();
    void editorChanges_data();
    void editorChanges();
    void auditParameters_data();
    void auditParameters();
    void rowTimes_data();
    void rowTimes();
    void snapshotsAndChangeList();
};

void RolesAuditRulesTest::labels_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    QTest::newRow("module") << "module" << "cash_advance" << "Kasbon";
    // A module, group or audit key with no label comes back unchanged.
    QTest::newRow("unknown module") << "module" << "gudang" << "gudang";
    QTest::newRow("group") << "group" << "payroll" << "Gaji";
    QTest::newRow("unknown group") << "group" << "stock" << "stock";
    QTest::newRow("action") << "permission" << "cash_advance.disburse" << "Cairkan";
    QTest::newRow("same action, other group") << "permission" << "payroll.calculate" << "Atur";
    QTest::newRow("void") << "permission" << "transaction.void" << "Batalkan transaksi";
    // A permission with no label falls back to the text after the first dot, with underscores
    // turned into spaces: "a.b.c_d" gives "b.c d".
    QTest::newRow("unlabelled action") << "permission" << "stock.count_all_items" << "count all items";
    QTest::newRow("only the first dot") << "permission" << "a.b.c_d" << "b.c d";
    QTest::newRow("audit action") << "audit" << "cash_advance.payment" << "Kasbon dibayar";
    QTest::newRow("unlabelled audit action") << "audit" << "transaction.create" << "transaction.create";
}

void RolesAuditRulesTest::labels()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(QString, label);
    // Any kind other than module, group or audit goes to permissionLabel.
    const QString shown = kind == "module"  ? moduleLabel(key)
                          : kind == "group" ? groupLabel(key)
                          : kind == "audit" ? auditActionLabel(key)
                                            : permissionLabel(key);
    QCOMPARE(shown, label);
}

void RolesAuditRulesTest::permissionsGroupByFirstAppearance()
{
    const auto p = [](const char* key, const char* group) {
        return QJsonObject{{"key", key}, {"group", group}};
    };
    // "job" appears first and again after "payroll", yet both job permissions land in one group,
    // and the groups stay in order of first appearance.
    const QVariantList groups = permissionGroups(
        {p("job.accept", "job"), p("payroll.lock", "payroll"), p("job.cancel", "job")});
    QCOMPARE(groups.size(), 2);
    const QVariantMap jobs = groups[0].toMap();
    QCOMPARE(jobs.value("label").toString(), QString("Pekerjaan"));
    const QVariantList keys = jobs.value("permissions").toList();
    QCOMPARE(keys.size(), 2);
    QCOMPARE(keys[1].toMap().value("key").toString(), QString("job.cancel"));
    // Each grouped permission also carries its label.
    QCOMPARE(keys[1].toMap().value("label").toString(), QString("Batalkan"));
    QCOMPARE(groups[1].toMap().value("group").toString(), QString("payroll"));
}

void RolesAuditRulesTest::editorChanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("permissions");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("savable");
    const QStringList perms{"job.accept", "job.cancel"};
    const QStringList mods{"home", "jobs"};
    // Order does not matter for permissions or modules (sets compare equal), and leading or
    // trailing blanks in the name do not count as a rename.
    QTest::newRow("untouched") << "Kasir" << perms << mods << false << false;
    QTest::newRow("same set, other order") << "Kasir" << QStringList{"job.cancel", "job.accept"}
                                           << QStringList{"jobs", "home"} << false << false;
    QTest::newRow("name with blanks") << "  Kasir " << perms << mods << false << false;
    QTest::newRow("renamed") << "Kasir senior" << perms << mods << true << true;
    QTest::newRow("permission added") << "Kasir" << perms + QStringList{"job.approve"} << mods << true
                                      << true;
    QTest::newRow("module removed") << "Kasir" << perms << QStringList{"home"} << true << true;
    QTest::newRow("same size, other member") << "Kasir" << QStringList{"job.accept", "job.approve"}
                                             << mods << true << true;
    // " K " trims to "K": the change is real, but the draft cannot be saved. Wherever changed is
    // false, savable is false too.
    QTest::newRow("name too short") << " K " << perms << QStringList{"home"} << true << false;
}

void RolesAuditRulesTest::editorChanges()
{
    QFETCH(QString, name);
    QFETCH(QStringList, permissions);
    QFETCH(QStringList, visible);
    QFETCH(bool, changed);
    QFETCH(bool, savable);
    // Every row is compared against this one stored role.
    const RoleDraft stored{"Kasir", {"job.accept", "job.cancel"}, {"home", "jobs"}};
    const RoleDraft edited{name, permissions, visible};
    QCOMPARE(draftChanged(stored, edited), changed);
    QCOMPARE(draftSavable(stored, edited), savable);
}

void RolesAuditRulesTest::auditParameters_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("sent"); // "from..to" or "" for no dates, "!" for refused
    // The 14-day default sends no dates at all.
    QTest::newRow("14 days: the service's default") << "14" << "" << "" << "2026-03-05" << "";
    // Both ends count: with today 2026-03-05, February 4 to 28 is 25 days and March 1 to 5 is 5
    // more, 30 in all.
    QTest::newRow("30 days") << "30" << "" << "" << "2026-03-05" << "2026-02-04..2026-03-05";
    QTest::newRow("7 days across a month") << "7" << "" << "" << "2026-03-03" << "2026-02-25..2026-03-03";
    // With no today given, the last argument of auditParams (2026-03-08) is used; 23 + 31 + 28 + 8
    // days back reaches 2025-12-09.
    QTest::newRow("90 days, device's day") << "90" << "" << "" << "" << "2025-12-09..2026-03-08";
    QTest::newRow("custom, both") << "custom" << "2026-01-01" << "2026-01-31" << "" << "2026-01-01..2026-01-31";
    QTest::newRow("custom, none") << "custom" << "" << "" << "" << "";
    QTest::newRow("custom, only from") << "custom" << "2026-01-01" << "" << "" << "!";
    // " " counts as an empty date, so only "to" is set and the range is refused.
    QTest::newRow("custom, only to") << "custom" << " " << "2026-01-31" << "" << "!";
}

void RolesAuditRulesTest::auditParameters()
{
    QFETCH(QString, range);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, today);
    QFETCH(QString, sent);
    // Arguments, in order: range, action, from, to, today, then the day used when today is empty.
    const AuditParams p = auditParams(range, "role.update", from, to, today, "2026-03-08");
    if (sent == "!") {
        QCOMPARE(p.error, kAuditRangeIncompleteText);
        return;
    }
    QVERIFY(p.error.isEmpty());
    // When the range is accepted, the limit of 50 and the action are always sent.
    QCOMPARE(p.params.value("limit").toInt(), 50);
    QCOMPARE(p.params.value("action").toString(), QString("role.update"));
    // When "from" is present, "to" is assumed to be present as well.
    const QString dates = p.params.contains("from")
                              ? p.params.value("from").toString() + ".." + p.params.value("to").toString()
                              : QString();
    QCOMPARE(dates, sent);
}

void RolesAuditRulesTest::rowTimes_data()
{
    QTest::addColumn<QString>("localDate");
    QTest::addColumn<bool>("prefixed");
    const QDateTime at(QDate(2026, 8, 5), QTime(14, 3), Qt::LocalTime);
    QTest::newRow("same day") << at.date().toString(Qt::ISODate) << false;
    QTest::newRow("organization's day before") << at.date().addDays(-1).toString(Qt::ISODate) << true;
}

void RolesAuditRulesTest::rowTimes()
{
    QFETCH(QString, localDate);
    QFETCH(bool, prefixed);
    // The instant is built in local time and passed as UTC, so finding "14:03" proves the function
    // converts back to the device's time, whatever the machine's zone.
    const QDateTime at(QDate(2026, 8, 5), QTime(14, 3), Qt::LocalTime);
    const QString text = auditRowTime(at.toUTC().toString(Qt::ISODateWithMs), localDate);
    QVERIFY2(text.endsWith(" 14:03"), qPrintable(text));
    // When the entry's day differs from the device's day, the text leads with the entry's day
    // ("4") and then shows the device's day ("5") after the separator.
    if (prefixed)
        QVERIFY2(text.startsWith("4 ") && text.contains(" · 5 "), qPrintable(text));
    QVERIFY(text.startsWith(prefixed ? "4 " : "5 "));
    // Without a readable instant only the entry's day is shown.
    QCOMPARE(auditRowTime("?", "2026-08-04"), lumora::dates::formatDayMonth("2026-08-04"));
}

void RolesAuditRulesTest::snapshotsAndChangeList()
{
    // An undefined value gets a fixed message instead of JSON text.
    QCOMPARE(snapshotText(QJsonValue()), QString("Tidak ada snapshot."));
    // Objects are printed as indented JSON, two spaces per level; a plain number prints as its
    // bare value.
    QCOMPARE(snapshotText(QJsonObject{{"name", "Kasir"}, {"visible", QJsonArray{"home"}}}),
             QString("{\n  \"name\": \"Kasir\",\n  \"visible\": [\n    \"home\"\n  ]\n}"));
    QCOMPARE(snapshotText(QJsonValue(3)), QString("3"));

    const QJsonObject before{{"name", "Kasir"}, {"visible", QJsonArray{"home", "jobs"}}, {"slug", "cashier"}};
    const QJsonObject after{{"name", "Kasir"}, {"visible", QJsonArray{"home"}}, {"slug", "cashier"},
                            {"memberCount", 2}};
    // name and slug are unchanged, so they are left out. The changed key "visible" comes before
    // the added key "memberCount".
    QCOMPARE(changedFields(before, after), QStringList({"visible", "memberCount"}));
    // With no "before" snapshot, nothing is reported as changed.
    QCOMPARE(changedFields(QJsonValue(), after), QStringList());
}

// No GUI application is created, since nothing here needs a window.
QTEST_GUILESS_MAIN(RolesAuditRulesTest)
#include "tst_roles_audit_rules.moc"
