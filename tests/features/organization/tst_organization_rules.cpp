// The staff and branch rules as tables: today's team status and counts, the
// filter chips, reading the employee form into its bodies (every refusal),
// the scheme history, logins, and the branch page's drafts: reading, change
// detection, the new window and what one save sends.
#include "features/organization/branch_rules.h"
#include "features/organization/employee_form_model.h"
#include "features/organization/employee_rules.h"
#include "features/organization/organization_queries.h"

#include <QJsonArray>
#include <QtTest>

using namespace lumora;
using namespace lumora::organization;

// QFETCH needs every column type registered as a metatype, so each draft type and list used in a
// data table is declared here.
Q_DECLARE_METATYPE(QJsonObject)
Q_DECLARE_METATYPE(lumora::organization::EmployeeDraft)
Q_DECLARE_METATYPE(lumora::organization::BranchDraft)
Q_DECLARE_METATYPE(lumora::organization::RuleDraft)
Q_DECLARE_METATYPE(QList<lumora::organization::WindowDraft>)
Q_DECLARE_METATYPE(lumora::organization::WindowDraft)

namespace {

// Builds a minimal active employee whose display name is formed from the id. Keys in extra replace
// or add to these, so a row can flip status, attendance or staff flags.
QJsonObject employee(const QString& id, const QJsonObject& extra = {})
{
    QJsonObject e{{QStringLiteral("id"), id},
                  {QStringLiteral("displayName"), QStringLiteral("Orang ") + id},
                  {QStringLiteral("status"), QStringLiteral("active")}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        e.insert(it.key(), it.value());
    return e;
}

// The record id joins the employee id and the status, so two records for one employee stay
// distinct.
QJsonObject record(const QString& employeeId, const QString& status)
{
    return {{QStringLiteral("id"), QStringLiteral("r-") + employeeId + status},
            {QStringLiteral("employeeId"), employeeId},
            {QStringLiteral("status"), status}};
}

// Starts from freshDraft with a fixed day and fills only the pay fields. Each job rate gets the
// key "1", "2"… in the order given, and its percent is the employee's share.
EmployeeDraft payDraft(const QString& type, const QString& salary, const QString& share,
                       const QList<QPair<QString, QString>>& rates = {})
{
    EmployeeDraft d = freshDraft(QStringLiteral("2026-11-05"));
    d.displayName = QStringLiteral("Joko Susilo");
    d.compType = type;
    d.salary = salary;
    d.share = share;
    int i = 0;
    for (const auto& [name, percent] : rates)
        d.jobRates.append({QString::number(++i), name, percent});
    return d;
}

// These are the refusal texts readPay rows compare against, next to the messages the rules module
// exposes as functions.
const QString kShareMessage = QStringLiteral("Bagian karyawan 0–100.");
const QString kSalaryMessage = QStringLiteral("Gaji harian harus angka tanpa sen.");

// A stored employee with a hybrid scheme and one job rate.
QJsonObject storedEmployee()
{
    // The scheme is hybrid: base salary 80000, employee share 40, one job rate split 50/50, and no
    // end date. The draft, change-body and history tests all start from it.
    return employee(QStringLiteral("e-9"),
                    {{QStringLiteral("role"), QJsonObject{{QStringLiteral("id"), QStringLiteral("r-mech")},
                                                          {QStringLiteral("name"), QStringLiteral("Mekanik")}}},
                     {QStringLiteral("branch"), QJsonObject{{QStringLiteral("id"), QStringLiteral("b-1")},
                                                            {QStringLiteral("name"), QStringLiteral("Pusat")}}},
                     {QStringLiteral("hiredOn"), QStringLiteral("2025-01-02")},
                     {QStringLiteral("attendanceRequired"), true},
                     {QStringLiteral("mealAllowanceAmount"), 20000},
                     {QStringLiteral("compensation"),
                      QJsonObject{{QStringLiteral("id"), QStringLiteral("c-1")},
                                  {QStringLiteral("type"), QStringLiteral("hybrid")},
                                  {QStringLiteral("baseSalary"), 80000},
                                  {QStringLiteral("companySharePercent"), 60},
                                  {QStringLiteral("employeeSharePercent"), 40},
                                  {QStringLiteral("effectiveFrom"), QStringLiteral("2025-01-02")},
                                  {QStringLiteral("effectiveUntil"), QJsonValue::Null},
                                  {QStringLiteral("jobRates"),
                                   QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("jr-1")},
                                                          {QStringLiteral("name"), QStringLiteral("Servis")},
                                                          {QStringLiteral("companySharePercent"), 50},
                                                          {QStringLiteral("employeeSharePercent"), 50}}}}}}});
}

// The owner role is not assignable, while cashier and mechanic are. The default-role test removes
// the last entry to drop the mechanic.
const QJsonArray kRoles{QJsonObject{{QStringLiteral("id"), QStringLiteral("r-own")},
                                    {QStringLiteral("name"), QStringLiteral("Pemilik")},
                                    {QStringLiteral("slug"), QStringLiteral("owner")},
                                    {QStringLiteral("assignable"), false}},
                        QJsonObject{{QStringLiteral("id"), QStringLiteral("r-cash")},
                                    {QStringLiteral("name"), QStringLiteral("Kasir")},
                                    {QStringLiteral("slug"), QStringLiteral("cashier")},
                                    {QStringLiteral("assignable"), true}},
                        QJsonObject{{QStringLiteral("id"), QStringLiteral("r-mech")},
                                    {QStringLiteral("name"), QStringLiteral("Mekanik")},
                                    {QStringLiteral("slug"), QStringLiteral("mechanic")},
                                    {QStringLiteral("assignable"), true}}};
// The first branch is inactive and the second active, so defaults can be seen skipping an inactive
// branch.
const QJsonArray kBranches{QJsonObject{{QStringLiteral("id"), QStringLiteral("b-old")},
                                       {QStringLiteral("name"), QStringLiteral("Lama")},
                                       {QStringLiteral("isActive"), false}},
                           QJsonObject{{QStringLiteral("id"), QStringLiteral("b-1")},
                                       {QStringLiteral("name"), QStringLiteral("Pusat")},
                                       {QStringLiteral("isActive"), true}}};

// Every field lies inside readBranch's bounds, so each table row changes one field to reach one
// refusal.
BranchDraft validBranch()
{
    BranchDraft d;
    d.name = QStringLiteral("Pusat");
    d.timezone = QStringLiteral("Asia/Jakarta");
    d.latitude = QStringLiteral("-2.5");
    d.longitude = QStringLiteral("140.7");
    d.geofence = QStringLiteral("100");
    d.accuracy = QStringLiteral("50");
    return d;
}

// Six working days and two windows. The meal amount uses a dot as the thousands separator and
// reads as 15000.
RuleDraft validRule()
{
    RuleDraft r;
    r.workingDays = {1, 2, 3, 4, 5, 6};
    r.windows = {{QStringLiteral("06:00"), QStringLiteral("08:59"), QStringLiteral("present"), QStringLiteral("100"), true},
                 {QStringLiteral("09:00"), QStringLiteral("11:59"), QStringLiteral("late"), QStringLiteral("70"), true}};
    r.mealAmount = QStringLiteral("15.000");
    r.selfieRequired = true;
    r.workEnd = QStringLiteral("17:00");
    return r;
}

} // namespace

// Each private slot builds its own inputs, so no test depends on another having run.
class TestOrganizationRules : public QObject
{
    Q_OBJECT

private slots:
    void teamStatus_data();
    void teamStatus();
    void teamEntriesCountOnlyActiveStaff();
    void filterChips_data();
    void filterChips();
    void searchMatchesNameOrCode();

    void readPay_data();
    void readPay();
    void createBody();
    void changeBody();
    void draftFromEmployee();
    void createDefaults();
    void hiredOnMovesEffectiveUntilTouched();

    void historyPhases();
    void loginAndDelete_data();
    void loginAndDelete();
    void permissionsOnOwnRecord();

    void readBranch_data();
    void readBranch();
    void readRule_data();
    void readRule();
    void changeDetection();
    void newWindow_data();
    void newWindow();
    void savePlan();
    void branchSubtitles();
    void invalidations();
};

// ---- the team ---------------------------------------------------------------

void TestOrganizationRules::teamStatus_data()
{
    QTest::addColumn<QJsonObject>("employee");
    // An empty status in the table means the employee has no record today.
    QTest::addColumn<QString>("recordStatus"); // empty: no record
    QTest::addColumn<QString>("expected");
    const QJsonObject plain = employee(QStringLiteral("e-1"));
    const QJsonObject exempt = employee(QStringLiteral("e-1"), {{QStringLiteral("attendanceRequired"), false}});
    // Half day counts as present, and an absence such as sick falls under "other".
    QTest::newRow("present") << plain << "present" << "present";
    QTest::newRow("half day counts as present") << plain << "half_day" << "present";
    QTest::newRow("late") << plain << "late" << "late";
    QTest::newRow("absence is other") << plain << "sick" << "other";
    // A missing attendanceRequired field is treated as required; only an explicit false exempts.
    QTest::newRow("missing field means required") << plain << "" << "not_yet";
    QTest::newRow("explicit true") << employee(QStringLiteral("e-1"), {{QStringLiteral("attendanceRequired"), true}})
                                   << "" << "not_yet";
    QTest::newRow("only false exempts") << exempt << "" << "exempt";
    // A record outranks exemption: an exempt employee who clocked in shows as present.
    QTest::newRow("exempt who clocked in") << exempt << "present" << "present";
}

void TestOrganizationRules::teamStatus()
{
    QFETCH(QJsonObject, employee);
    QFETCH(QString, recordStatus);
    QFETCH(QString, expected);
    // With no record, an empty object is passed in place of a record.
    const QJsonObject rec = recordStatus.isEmpty() ? QJsonObject() : record(QStringLiteral("e-1"), recordStatus);
    QCOMPARE(teamStatusKey(teamStatusOf(employee, rec)), expected);
}

void TestOrganizationRules::teamEntriesCountOnlyActiveStaff()
{
    // c is disabled, d does not count as staff, and e is exempt from attendance.
    const QJsonArray employees{
        employee(QStringLiteral("a")),
        employee(QStringLiteral("b")),
        employee(QStringLiteral("c"), {{QStringLiteral("status"), QStringLiteral("disabled")}}),
        employee(QStringLiteral("d"), {{QStringLiteral("countsAsStaff"), false}}),
        employee(QStringLiteral("e"), {{QStringLiteral("attendanceRequired"), false}}),
    };
    // The service lists newest first: the first record of "a" is his today.
    const QJsonArray records{record(QStringLiteral("a"), QStringLiteral("late")),
                             record(QStringLiteral("a"), QStringLiteral("present")),
                             record(QStringLiteral("d"), QStringLiteral("present")),
                             record(QStringLiteral("c"), QStringLiteral("present"))};
    // Entries keep only active staff, so c and d are dropped even though they have records. Only
    // the first record per employee is read, so "a" shows late, not present.
    const QList<TeamEntry> entries = teamEntries(employees, records);
    QStringList ids;
    for (const TeamEntry& entry : entries)
        ids << entry.employee.value(QStringLiteral("id")).toString() + u'=' + teamStatusKey(entry.status);
    QCOMPARE(ids, (QStringList{"a=late", "b=not_yet", "e=exempt"}));

    // all counts every employee in the list, while present, late and notYet come from entries
    // only. The exempt e adds to none of them, and nobody is present because a's first record is
    // late.
    const TeamCounts counts = teamCounts(employees, entries);
    QCOMPARE(counts.all, 5); // disabled and non-staff are in "Semua" only
    QCOMPARE(counts.present, 0);
    QCOMPARE(counts.late, 1);
    QCOMPARE(counts.notYet, 1);

    // Listed as "Aktif" without an entry.
    const QVariantMap status = statusWithoutRecord(employees.at(3).toObject(), nullptr);
    QCOMPARE(status.value("label").toString(), QStringLiteral("Aktif"));
    QCOMPARE(status.value("tone").toString(), QStringLiteral("success"));
}

void TestOrganizationRules::filterChips_data()
{
    QTest::addColumn<bool>("supervisor");
    QTest::addColumn<bool>("attendance");
    QTest::addColumn<bool>("review");
    QTest::addColumn<int>("reviewCount");
    QTest::addColumn<QStringList>("expected");
    // Each expected chip is written as value:label:count. The count part is empty when the chip
    // map has no count key.
    QTest::newRow("owner with both") << false << true << true << 4
                                     << QStringList{"all:Semua:9", "present:Hadir:2", "late:Telat:1",
                                                    "not_yet:Belum:3", "review:Perlu dicek:4"};
    // A review count of -1 means not known yet, and the review chip then carries no count. With
    // attendance off, the present, late and not-yet chips are gone.
    QTest::newRow("review count not known yet") << false << false << true << -1
                                                << QStringList{"all:Semua:9", "review:Perlu dicek:"};
    // For a supervisor the review chip comes right after "Semua", and late is the only attendance
    // chip shown.
    QTest::newRow("supervisor order") << true << true << true << 0
                                      << QStringList{"all:Semua:9", "review:Perlu dicek:0", "late:Telat:1"};
    // With neither attendance nor review there are no chips at all, not even "Semua".
    QTest::newRow("neither: no chips") << false << false << false << 4 << QStringList{};
}

void TestOrganizationRules::filterChips()
{
    QFETCH(bool, supervisor);
    QFETCH(bool, attendance);
    QFETCH(bool, review);
    QFETCH(int, reviewCount);
    QFETCH(QStringList, expected);
    TeamCounts counts;
    counts.all = 9;
    counts.present = 2;
    counts.late = 1;
    counts.notYet = 3;
    QStringList shown;
    // Every chip gets the same fixed counts (9 in all, 2 present, 1 late, 3 not yet), so the only
    // differences come from the flags and the review count.
    for (const QVariant& chip : teamFilterChips(supervisor, attendance, review, counts, reviewCount)) {
        const QVariantMap map = chip.toMap();
        shown << map.value("value").toString() + u':' + map.value("label").toString() + u':'
                     + (map.contains("count") ? QString::number(map.value("count").toInt()) : QString());
    }
    QCOMPARE(shown, expected);
}

void TestOrganizationRules::searchMatchesNameOrCode()
{
    const QJsonObject e = employee(QStringLiteral("x"), {{QStringLiteral("displayName"), QStringLiteral("Budi Santoso")},
                                                         {QStringLiteral("employeeCode"), QStringLiteral("MK-07")}});
    // The query is trimmed and matched without regard to case, against the display name or against
    // the employee code.
    QVERIFY(teamSearchMatches(e, QStringLiteral("  santo ")));
    QVERIFY(teamSearchMatches(e, QStringLiteral("mk-0")));
    QVERIFY(!teamSearchMatches(e, QStringLiteral("agus")));
    // A query that matched nothing gets a different empty text than a blank query, which means
    // there are no employees at all.
    QCOMPARE(teamEmptyText(QStringLiteral("agus")), QStringLiteral("Tidak ada yang cocok."));
    QCOMPARE(teamEmptyText(QStringLiteral(" ")), QStringLiteral("Belum ada karyawan."));
}

// ---- the form ---------------------------------------------------------------

void TestOrganizationRules::readPay_data()
{
    QTest::addColumn<EmployeeDraft>("draft");
    QTest::addColumn<QString>("error");
    QTest::addColumn<qint64>("baseSalary");
    QTest::addColumn<int>("companyShare");
    // Each rate is written as name=company share, joined by commas, and is empty when no rates are
    // sent.
    QTest::addColumn<QString>("rates"); // name=company share, joined by ","

    const QString none;
    // A percentage scheme ignores the salary field entirely, so "abc" passes. Employee share 40
    // becomes company share 100 - 40 = 60.
    QTest::newRow("percentage ignores the hidden salary")
        << payDraft("percentage", "abc", "40") << none << qint64(0) << 60 << "";
    // A fixed scheme ignores the share text and drops the rates; company share is 0. "100.000"
    // reads with the dot as a thousands separator, giving 100000.
    QTest::newRow("fixed keeps no share and no rates")
        << payDraft("fixed", "100.000", "abc", {{"Servis", "40"}}) << none << qint64(100000) << 0 << "";
    QTest::newRow("share 100 is company 0") << payDraft("hybrid", "50.000", "100") << none << qint64(50000) << 0 << "";
    // A share must be whole digits from 0 to 100, so a percent sign, a decimal point and 101 are
    // each refused.
    QTest::newRow("share with percent sign") << payDraft("percentage", "", "40%") << kShareMessage << qint64(0) << 0 << "";
    QTest::newRow("share with decimal point") << payDraft("hybrid", "50.000", "40.5") << kShareMessage << qint64(0) << 0 << "";
    QTest::newRow("share 101") << payDraft("percentage", "", "101") << kShareMessage << qint64(0) << 0 << "";
    QTest::newRow("empty salary") << payDraft("fixed", "", "") << kSalaryMessage << qint64(0) << 0 << "";
    // A comma marks cents, and a daily salary with cents is refused.
    QTest::newRow("salary with cents") << payDraft("fixed", "100.000,50", "") << kSalaryMessage << qint64(0) << 0 << "";
    // With both the salary and the share bad, the share message wins, so the share is checked
    // before the salary.
    QTest::newRow("hybrid: unreadable share named first")
        << payDraft("hybrid", "", "x") << kShareMessage << qint64(0) << 0 << "";
    QTest::newRow("hybrid: salary missing, share fine")
        << payDraft("hybrid", "", "40") << kSalaryMessage << qint64(0) << 0 << "";
    // Names are trimmed, and each typed percent is the employee's share, sent as the company's: 30
    // gives 70, and 0 gives 100.
    QTest::newRow("rates sent as company share, trimmed")
        << payDraft("hybrid", "50.000", "40", {{" Servis ", "30"}, {"Overhaul", "0"}}) << none << qint64(50000) << 60
        << "Servis=70,Overhaul=100";
    // A rate may not take the reserved name in any case. The history test shows the scheme's own
    // row listed under "Umum".
    QTest::newRow("reserved name any case")
        << payDraft("percentage", "", "40", {{"uMuM", "30"}}) << reservedRateMessage() << qint64(0) << 0 << "";
    // Names repeated without regard to case, a blank name, a 41-character name, a percent over 100
    // and six rows are each refused with the same rates message.
    QTest::newRow("repeated name without regard to case")
        << payDraft("percentage", "", "40", {{"Servis", "30"}, {"SERVIS", "20"}}) << invalidRatesMessage() << qint64(0)
        << 0 << "";
    QTest::newRow("empty name") << payDraft("percentage", "", "40", {{"  ", "30"}}) << invalidRatesMessage()
                                << qint64(0) << 0 << "";
    QTest::newRow("name of 41") << payDraft("percentage", "", "40", {{QString(41, u'a'), "30"}})
                                << invalidRatesMessage() << qint64(0) << 0 << "";
    QTest::newRow("percent over 100") << payDraft("percentage", "", "40", {{"Servis", "101"}})
                                      << invalidRatesMessage() << qint64(0) << 0 << "";
    QTest::newRow("six rows") << payDraft("percentage", "", "40",
                                          {{"a", "1"}, {"b", "1"}, {"c", "1"}, {"d", "1"}, {"e", "1"}, {"f", "1"}})
                              << invalidRatesMessage() << qint64(0) << 0 << "";
}

void TestOrganizationRules::readPay()
{
    QFETCH(EmployeeDraft, draft);
    QFETCH(QString, error);
    QFETCH(qint64, baseSalary);
    QFETCH(int, companyShare);
    QFETCH(QString, rates);
    const PayResult result = organization::readPay(draft);
    // Rows without an error compare an empty string here, so an unexpected refusal shows its
    // message in the failure.
    QCOMPARE(result.error ? result.error->message : QString(), error);
    if (result.error) {
        // Every pay refusal is a VALIDATION error with status 400. The remaining checks only apply
        // when nothing was refused.
        QCOMPARE(result.error->code, QStringLiteral("VALIDATION"));
        QCOMPARE(result.error->status, 400);
        return;
    }
    QCOMPARE(result.pay.baseSalary, baseSalary);
    QCOMPARE(result.pay.companySharePercent, companyShare);
    QStringList shown;
    for (const QJsonValue& rate : result.pay.jobRates)
        shown << rate["name"].toString() + u'=' + QString::number(rate["companySharePercent"].toInt());
    QCOMPARE(shown.join(u','), rates);
}

void TestOrganizationRules::createBody()
{
    // Percentage with a salary typed: the body still carries base salary 0, as readPay does for
    // this type.
    EmployeeDraft d = payDraft("percentage", "999.999", "40", {{"Servis", "50"}});
    d.displayName = QStringLiteral("  Joko Susilo ");
    d.phone = QStringLiteral("  ");
    d.employeeCode = QStringLiteral(" MK-9 ");
    d.roleId = QStringLiteral("r-mech");
    d.hiredOn = QStringLiteral("besok");
    d.mealAllowance = QStringLiteral("abc");
    BodyResult result = organization::createBody(d);
    QVERIFY(!result.error);
    const QJsonObject& body = result.body;
    // The name and code go out trimmed, and a blank phone is left out of the body.
    QCOMPARE(body["displayName"].toString(), QStringLiteral("Joko Susilo"));
    QVERIFY(!body.contains("phone"));
    QCOMPARE(body["employeeCode"].toString(), QStringLiteral("MK-9"));
    // An unreadable hire date, attendance still on and an unreadable meal amount are all omitted,
    // not refused.
    QVERIFY(!body.contains("hiredOn"));            // not a date
    QVERIFY(!body.contains("attendanceRequired")); // left on
    QVERIFY(!body.contains("mealAllowanceAmount")); // unreadable counts as none
    const QJsonObject comp = body["compensation"].toObject();
    QCOMPARE(comp["baseSalary"].toInteger(), qint64(0));
    QCOMPARE(comp["companySharePercent"].toInt(), 60);
    // effectiveFrom comes from the day freshDraft was given.
    QCOMPARE(comp["effectiveFrom"].toString(), QStringLiteral("2026-11-05"));
    QCOMPARE(comp["jobRates"].toArray().size(), 1);

    // Turning attendance off sends an explicit false. A fixed scheme drops jobRates and sends
    // company share 0, and a cleared date leaves effectiveFrom out.
    d.compType = QStringLiteral("fixed");
    d.attendanceRequired = false;
    d.effectiveFrom.clear();
    result = organization::createBody(d);
    QVERIFY(!result.error);
    QCOMPARE(std::as_const(result.body)["attendanceRequired"], QJsonValue(false));
    QCOMPARE(std::as_const(result.body)["compensation"]["companySharePercent"].toInt(), 0);
    QVERIFY(!std::as_const(result.body)["compensation"].toObject().contains("jobRates"));
    QVERIFY(!std::as_const(result.body)["compensation"].toObject().contains("effectiveFrom")); // the service picks the day

    // A date in any form other than year-month-day is refused outright for creation.
    d.effectiveFrom = QStringLiteral("5/11/2026");
    result = organization::createBody(d);
    QVERIFY(result.error);
    QCOMPARE(result.error->message, QStringLiteral("Tanggal berlaku tidak valid."));
}

void TestOrganizationRules::changeBody()
{
    const QJsonObject stored = storedEmployee();
    EmployeeDraft d = organization::draftFromEmployee(stored, QStringLiteral("2026-11-05"));
    d.displayName = QStringLiteral("Nama Baru");
    // Only a changed name, and the branch sent every time, are expected. The stored employee has
    // no phone, and phone goes out as null.
    BodyResult result = organization::changeBody(d, stored, kRoles, kBranches);
    QVERIFY(!result.error);
    QCOMPARE(std::as_const(result.body)["displayName"].toString(), QStringLiteral("Nama Baru"));
    QVERIFY(!result.body.contains("compensation"));
    QVERIFY(!result.body.contains("roleId"));
    QVERIFY(!result.body.contains("attendanceRequired"));
    QVERIFY(!result.body.contains("mealAllowanceAmount"));
    QCOMPARE(std::as_const(result.body)["branchId"].toString(), QStringLiteral("b-1"));
    QCOMPARE(std::as_const(result.body)["phone"], QJsonValue(QJsonValue::Null));

    // Clearing the meal allowance hands the employee back to the branch's.
    d.mealAllowance.clear();
    // Clearing the meal field sends null, not an omission.
    result = organization::changeBody(d, stored, kRoles, kBranches);
    QCOMPARE(std::as_const(result.body)["mealAllowanceAmount"], QJsonValue(QJsonValue::Null));

    // A changed job-rate share is a new scheme, sent whole with its date.
    d.jobRates[0].percent = QStringLiteral("55");
    // Share 55 becomes company 45. The whole scheme is sent, carrying the stored start date that
    // the draft read back.
    result = organization::changeBody(d, stored, kRoles, kBranches);
    QVERIFY(!result.error);
    const QJsonObject comp = std::as_const(result.body)["compensation"].toObject();
    QCOMPARE(comp["effectiveFrom"].toString(), QStringLiteral("2025-01-02"));
    QCOMPARE(comp["jobRates"][0]["companySharePercent"].toInt(), 45);

    // No scheme yet: the form's scheme goes, and its date must read.
    QJsonObject schemeless = stored;
    // Without a stored scheme, the draft's start date falls back to the given day and the scheme
    // is always sent. A cleared date is then refused.
    schemeless.insert(QStringLiteral("compensation"), QJsonValue::Null);
    EmployeeDraft fresh = organization::draftFromEmployee(schemeless, QStringLiteral("2026-11-05"));
    fresh.salary = QStringLiteral("90.000");
    result = organization::changeBody(fresh, schemeless, kRoles, kBranches);
    QVERIFY(!result.error);
    QCOMPARE(std::as_const(result.body)["compensation"]["effectiveFrom"].toString(), QStringLiteral("2026-11-05"));
    fresh.effectiveFrom.clear();
    result = organization::changeBody(fresh, schemeless, kRoles, kBranches);
    QVERIFY(result.error);
    QCOMPARE(result.error->message, QStringLiteral("Tanggal berlaku tidak valid."));

    // A cleared role is sent as null; no roles at all sends nothing.
    d = organization::draftFromEmployee(stored, QStringLiteral("2026-11-05"));
    d.roleId.clear();
    // A cleared role is sent as null, but with an empty role list the body carries no roleId at
    // all.
    QCOMPARE(QJsonValue(organization::changeBody(d, stored, kRoles, kBranches).body.value("roleId")), QJsonValue(QJsonValue::Null));
    QVERIFY(!organization::changeBody(d, stored, {}, kBranches).body.contains("roleId"));
    d.attendanceRequired = false;
    // Turning attendance off on an existing employee sends false.
    QCOMPARE(organization::changeBody(d, stored, kRoles, kBranches).body.value("attendanceRequired"), QJsonValue(false));

    // An empty stored employee yields the generic save failure rather than a body.
    QCOMPARE(organization::changeBody(d, {}, kRoles, kBranches).error->message,
             QStringLiteral("Gagal menyimpan karyawan."));
}

void TestOrganizationRules::draftFromEmployee()
{
    // Amounts come back with dot thousands separators, the share is the employee's, and rate keys
    // are the stored rate ids.
    const EmployeeDraft d = organization::draftFromEmployee(storedEmployee(), QStringLiteral("2026-11-05"));
    QCOMPARE(d.mealAllowance, QStringLiteral("20.000"));
    QCOMPARE(d.salary, QStringLiteral("80.000"));
    QCOMPARE(d.share, QStringLiteral("40"));
    QCOMPARE(d.jobRates.size(), 1);
    QCOMPARE(d.jobRates[0].key, QStringLiteral("jr-1"));
    QCOMPARE(d.jobRates[0].percent, QStringLiteral("50"));
    // The start date and the role are read from the stored scheme and role objects.
    QCOMPARE(d.effectiveFrom, QStringLiteral("2025-01-02"));
    QCOMPARE(d.roleId, QStringLiteral("r-mech"));
}

void TestOrganizationRules::createDefaults()
{
    // The mechanic role is preferred. Without it the cashier is picked, because the owner role is
    // not assignable.
    QCOMPARE(defaultRoleId(kRoles), QStringLiteral("r-mech"));
    QJsonArray noMechanic = kRoles;
    noMechanic.removeLast();
    QCOMPARE(defaultRoleId(noMechanic), QStringLiteral("r-cash")); // the owner role is not assignable
    // An active branch is preferred. A list holding only the inactive one still yields it.
    QCOMPARE(defaultBranchId(kBranches), QStringLiteral("b-1"));
    QCOMPARE(defaultBranchId(QJsonArray{kBranches.first()}), QStringLiteral("b-old"));

    EmployeeDraft d = payDraft("fixed", "100.000", "");
    d.roleId = QStringLiteral("r-own");
    // A non-assignable role blocks creation, and so does a name that trims to a single character.
    QVERIFY(!createReady(d, kRoles));
    d.roleId = QStringLiteral("r-cash");
    QVERIFY(createReady(d, kRoles));
    d.displayName = QStringLiteral(" J ");
    QVERIFY(!createReady(d, kRoles));
}

void TestOrganizationRules::hiredOnMovesEffectiveUntilTouched()
{
    EmployeeFormModel form;
    form.startCreate();
    // While the start date is untouched, it follows the hire date.
    form.setField(QStringLiteral("hiredOn"), QStringLiteral("2026-03-01"));
    QCOMPARE(form.effectiveFrom(), QStringLiteral("2026-03-01"));
    // Setting the start date directly stops it following, so the later hire date leaves it alone.
    form.setField(QStringLiteral("effectiveFrom"), QStringLiteral("2026-04-01"));
    form.setField(QStringLiteral("hiredOn"), QStringLiteral("2026-05-01"));
    QCOMPARE(form.effectiveFrom(), QStringLiteral("2026-04-01"));

    // Seven adds stop at kMaxJobRates rows, and canAddRate then reports false.
    for (int i = 0; i < 7; ++i)
        form.addRate();
    QCOMPARE(form.jobRates().size(), kMaxJobRates); // no sixth row
    QVERIFY(!form.canAddRate());
}

// ---- history and logins -------------------------------------------------------

void TestOrganizationRules::historyPhases()
{
    // Builds one history entry. A null until means the scheme has no end.
    auto row = [](const char* from, const char* until) {
        return QJsonObject{{QStringLiteral("type"), QStringLiteral("fixed")},
                           {QStringLiteral("baseSalary"), 100000},
                           {QStringLiteral("employeeSharePercent"), 100},
                           {QStringLiteral("effectiveFrom"), QString::fromLatin1(from)},
                           {QStringLiteral("effectiveUntil"),
                            until ? QJsonValue(QString::fromLatin1(until)) : QJsonValue(QJsonValue::Null)}};
    };
    const QString today = QStringLiteral("2026-11-05");
    // The list is newest first. A start after today is upcoming, a span covering today is current,
    // and an ended span is closed.
    const QJsonArray history{row("2026-12-01", nullptr), row("2026-06-01", "2026-11-30"),
                             row("2026-01-01", "2026-05-31")};
    QCOMPARE(schemePhases(history, today),
             (QList<SchemePhase>{SchemePhase::Upcoming, SchemePhase::Current, SchemePhase::Closed}));
    QVERIFY(hasUpcomingScheme(history, today));
    QVERIFY(!hasUpcomingScheme(QJsonArray{history.at(1), history.at(2)}, today));
    // A scheme ending today is still the one in force.
    QCOMPARE(schemePhases(QJsonArray{row("2026-01-01", "2026-11-05")}, today), QList<SchemePhase>{SchemePhase::Current});

    // Closed rows show no pill in the list, only in the sheet. An open-ended period ends in
    // "sekarang", and a fixed scheme's summary is its daily salary.
    const QVariantList rows = historyRows(history, today);
    QCOMPARE(rows[0].toMap()["pill"].toString(), QStringLiteral("Akan datang"));
    QCOMPARE(rows[0].toMap()["period"].toString(), QStringLiteral("1 Des 2026 – sekarang"));
    QCOMPARE(rows[1].toMap()["pill"].toString(), QStringLiteral("Berlaku"));
    QCOMPARE(rows[2].toMap()["pill"].toString(), QString());
    QCOMPARE(rows[2].toMap()["sheetPill"].toString(), QStringLiteral("Selesai"));
    QCOMPARE(rows[0].toMap()["summary"].toString(), QStringLiteral("Rp100.000/hari"));
    QCOMPARE(rows[0].toMap()["subtitle"].toString(), QStringLiteral("Gaji harian · Sejak 1 Des 2026"));

    const QJsonObject hybrid = storedEmployee()["compensation"].toObject();
    // A hybrid summary is the daily salary plus the employee share. The rate rows list the
    // scheme's own share first as "Umum", then each stored rate, which makes two rows.
    QCOMPARE(schemeSummary(hybrid), QStringLiteral("Rp80.000/hari + 40%"));
    const QVariantList rates = jobRateRows(hybrid);
    QCOMPARE(rates.size(), 2);
    QCOMPARE(rates[0].toMap()["name"].toString(), QStringLiteral("Umum"));
    QCOMPARE(rates[0].toMap()["share"].toString(), QStringLiteral("40%"));
    // The type "weekly" is labelled "Campuran".
    QCOMPARE(compensationTypeLabel(QStringLiteral("weekly")), QStringLiteral("Campuran"));
}

void TestOrganizationRules::loginAndDelete_data()
{
    QTest::addColumn<QString>("storedEmail");
    QTest::addColumn<QString>("typedEmail");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<bool>("ready");
    // The typed address is trimmed before use, and a stored address takes precedence over whatever
    // was typed.
    QTest::newRow("typed address") << "" << " joko@bengkel.id " << "rahasia123" << "rahasia123" << true;
    QTest::newRow("stored address wins") << "joko@bengkel.id" << "salah" << "rahasia123" << "rahasia123" << true;
    // A seven-character password, a repeat that differs, a domain without a dot and a space in the
    // address each leave the login not ready.
    QTest::newRow("seven characters") << "" << "joko@bengkel.id" << "rahasia" << "rahasia" << false;
    QTest::newRow("mismatch") << "" << "joko@bengkel.id" << "rahasia123" << "rahasia124" << false;
    QTest::newRow("no dot in domain") << "" << "joko@bengkel" << "rahasia123" << "rahasia123" << false;
    QTest::newRow("space in address") << "" << "jo ko@bengkel.id" << "rahasia123" << "rahasia123" << false;
}

void TestOrganizationRules::loginAndDelete()
{
    QFETCH(QString, storedEmail);
    QFETCH(QString, typedEmail);
    QFETCH(QString, password);
    QFETCH(QString, repeat);
    QFETCH(bool, ready);
    QJsonObject e = employee(QStringLiteral("e-1"));
    if (!storedEmail.isEmpty())
        e.insert(QStringLiteral("email"), storedEmail);
    QCOMPARE(loginReady(e, typedEmail, password, repeat), ready);
    // The address used is the stored one or the trimmed typed one; both rows that reach this check
    // expect the same address.
    if (ready)
        QCOMPARE(loginEmail(e, typedEmail), QStringLiteral("joko@bengkel.id"));

    // Deletion needs the word exactly as written: lower case and a trailing space are both
    // refused.
    QVERIFY(deleteConfirmed(QStringLiteral("HAPUS")));
    QVERIFY(!deleteConfirmed(QStringLiteral("hapus")));
    QVERIFY(!deleteConfirmed(QStringLiteral("HAPUS ")));
}

void TestOrganizationRules::permissionsOnOwnRecord()
{
    QJsonObject own = employee(QStringLiteral("e-1"), {{QStringLiteral("hasLogin"), true}});
    QJsonObject other = employee(QStringLiteral("e-2"), {{QStringLiteral("hasLogin"), true}});
    // The user holds disable and update rights and is himself e-1. He may not switch his own
    // status or delete his own login, but may do both for e-2.
    const CurrentUser owner(QJsonObject{
        {QStringLiteral("permissions"), QJsonArray{"employee.disable", "employee.update"}},
        {QStringLiteral("employee"), QJsonObject{{QStringLiteral("id"), QStringLiteral("e-1")}}}});
    QVERIFY(!maySwitchStatus(own, owner));
    QVERIFY(!mayDeleteLogin(own, owner));
    QVERIFY(maySwitchStatus(other, owner));
    QVERIFY(mayDeleteLogin(other, owner));
    // A login can only be created for an employee whose hasLogin is false.
    QVERIFY(!mayCreateLogin(other, owner)); // he has one
    other.insert(QStringLiteral("hasLogin"), false);
    QVERIFY(mayCreateLogin(other, owner));
}

// ---- branches ---------------------------------------------------------------

void TestOrganizationRules::readBranch_data()
{
    QTest::addColumn<BranchDraft>("draft");
    QTest::addColumn<QString>("error");
    // The check column is field=value, read back from the body. It is empty when the row only
    // tests the error.
    QTest::addColumn<QString>("check"); // field=value of the body

    BranchDraft d = validBranch();
    QTest::newRow("valid") << d << "" << "geofenceRadiusM=100";
    d.timezone = QStringLiteral("Asia/Singapore");
    // Any zone other than the one sent is replaced by Asia/Jakarta in the body.
    QTest::newRow("other zone is sent as Jakarta") << d << "" << "timezone=Asia/Jakarta";
    d = validBranch();
    d.longitude.clear();
    // One coordinate without the other is refused. Both blank is a branch with no pin, and
    // latitude goes out as null.
    QTest::newRow("half a pin") << d << coordinatesMessage() << "";
    d.latitude = QStringLiteral("  ");
    QTest::newRow("no pin at all") << d << "" << "latitude=null";
    d = validBranch();
    d.latitude = QStringLiteral("90.5");
    // A latitude past 90 and text that is not a number are refused.
    QTest::newRow("latitude out of range") << d << coordinatesMessage() << "";
    d.latitude = QStringLiteral("lintang");
    QTest::newRow("unreadable coordinate") << d << coordinatesMessage() << "";
    d = validBranch();
    d.geofence = QStringLiteral("9");
    // A radius of 9 or 10001 and an accuracy of 4.5 are refused, while radius 10 with accuracy 500
    // passes.
    QTest::newRow("radius 9") << d << metresMessage() << "";
    d.geofence = QStringLiteral("10001");
    QTest::newRow("radius 10001") << d << metresMessage() << "";
    d = validBranch();
    d.accuracy = QStringLiteral("4.5");
    QTest::newRow("accuracy 4.5") << d << metresMessage() << "";
    d.accuracy = QStringLiteral("500");
    d.geofence = QStringLiteral("10");
    QTest::newRow("bounds are allowed") << d << "" << "maxGpsAccuracyM=500";
}

void TestOrganizationRules::readBranch()
{
    QFETCH(BranchDraft, draft);
    QFETCH(QString, error);
    QFETCH(QString, check);
    const ReadResult result = organization::readBranch(draft);
    QCOMPARE(result.error ? result.error->message : QString(), error);
    if (check.isEmpty())
        return;
    const QString field = check.section(u'=', 0, 0);
    const QString expected = check.section(u'=', 1);
    const QJsonValue value = result.value.value(field);
    // Null reads as "null" and numbers go through QString::number, so the double 100 compares as
    // "100".
    const QString shown = value.isNull() ? QStringLiteral("null")
                          : value.isDouble() ? QString::number(value.toDouble())
                                             : value.toString();
    QCOMPARE(shown, expected);
}

void TestOrganizationRules::readRule_data()
{
    QTest::addColumn<RuleDraft>("draft");
    QTest::addColumn<QString>("error");

    QTest::newRow("valid") << validRule() << "";
    RuleDraft r = validRule();
    // An end of 24:00, a score of 101, a one-digit hour, no windows at all and an unreadable work
    // end all share the window message.
    r.windows[0].end = QStringLiteral("24:00");
    QTest::newRow("end 24:00") << r << windowMessage();
    r = validRule();
    r.windows[1].score = QStringLiteral("101");
    QTest::newRow("score 101") << r << windowMessage();
    r = validRule();
    r.windows[0].start = QStringLiteral("7:30");
    QTest::newRow("one hour digit") << r << windowMessage();
    r = validRule();
    r.windows.clear();
    QTest::newRow("no window") << r << windowMessage();
    r = validRule();
    r.workEnd = QStringLiteral("5 sore");
    QTest::newRow("unreadable work end") << r << windowMessage();
    r = validRule();
    r.workingDays.clear();
    // No working days and a meal amount with cents each have their own message.
    QTest::newRow("no working day") << r << noDayMessage();
    r = validRule();
    r.mealAmount = QStringLiteral("15.000,50");
    QTest::newRow("meal with cents") << r << mealMessage();
}

void TestOrganizationRules::readRule()
{
    QFETCH(RuleDraft, draft);
    QFETCH(QString, error);
    const ReadResult result = organization::readRule(draft);
    QCOMPARE(result.error ? result.error->message : QString(), error);
    if (!result.error) {
        // A rule that reads always asks for clock-out, and "15.000" becomes 15000.
        QCOMPARE(result.value["clockOutRequired"], QJsonValue(true));
        QCOMPARE(result.value["mealAllowanceAmount"].toInteger(), qint64(15000));
    }
}

void TestOrganizationRules::changeDetection()
{
    const RuleDraft stored = validRule();
    RuleDraft draft = stored;
    // Swapping windows and reversing the days is no change, so comparison ignores order.
    std::swap(draft.windows[0], draft.windows[1]);
    draft.workingDays = {6, 5, 4, 3, 2, 1};
    QVERIFY(!ruleChanged(draft, stored)); // order alone is no change

    // Seconds are dropped and an empty meal field is 0: the same rule.
    RuleDraft same = stored;
    // Seconds are dropped before comparing, so 06:00:00 equals 06:00.
    same.windows[0].start = QStringLiteral("06:00:00");
    QVERIFY(!ruleChanged(same, stored));

    draft.windows[0].score = QStringLiteral("60");
    QVERIFY(ruleChanged(draft, stored));
    draft = stored;
    // A draft that does not read, such as an end of 25:00, counts as changed.
    draft.windows[0].end = QStringLiteral("25:00");
    QVERIFY(ruleChanged(draft, stored)); // a draft that does not read counts as changed

    BranchDraft branch = validBranch();
    QVERIFY(!branchChanged(branch, validBranch()));
    // Coordinates compare as numbers and the name compares trimmed. Only the radius change counts.
    branch.latitude = QStringLiteral("-2.50");
    QVERIFY(!branchChanged(branch, validBranch())); // the same number
    branch.name = QStringLiteral("Pusat ");
    QVERIFY(!branchChanged(branch, validBranch())); // sent trimmed
    branch.geofence = QStringLiteral("120");
    QVERIFY(branchChanged(branch, validBranch()));
}

void TestOrganizationRules::newWindow_data()
{
    QTest::addColumn<QList<WindowDraft>>("windows");
    QTest::addColumn<WindowDraft>("expected");
    // Builds a present window with score 100 and a true last flag.
    auto w = [](const char* start, const char* end) {
        return WindowDraft{QString::fromLatin1(start), QString::fromLatin1(end), QStringLiteral("present"),
                           QStringLiteral("100"), true};
    };
    const WindowDraft first{QStringLiteral("06:00"), QStringLiteral("08:59"), QStringLiteral("present"),
                            QStringLiteral("100"), true};
    // With no windows yet, the first one offered is 06:00–08:59, present, 100.
    QTest::newRow("none yet") << QList<WindowDraft>{} << first;
    // The new window starts one minute after the end of the last window in the list, 08:59 here,
    // not the latest end overall. It lasts an hour as half day 50 with the last flag false.
    QTest::newRow("after the last") << QList<WindowDraft>{w("09:00", "11:59"), w("06:00", "08:59")}
                                    << WindowDraft{"09:00", "09:59", "half_day", "50", false};
    // The end is capped at 23:59. After a window ending at 23:59 the start steps back to 23:58 so
    // the window stays one minute long; after 23:30 it runs 23:31–23:59.
    QTest::newRow("after 23:59") << QList<WindowDraft>{w("12:00", "23:59")}
                                 << WindowDraft{"23:58", "23:59", "half_day", "50", false};
    QTest::newRow("end capped") << QList<WindowDraft>{w("12:00", "23:30")}
                                << WindowDraft{"23:31", "23:59", "half_day", "50", false};
    // An unreadable end is taken as noon, giving 12:01–13:00.
    QTest::newRow("unreadable end taken as noon") << QList<WindowDraft>{w("09:00", "jam")}
                                                  << WindowDraft{"12:01", "13:00", "half_day", "50", false};
}

void TestOrganizationRules::newWindow()
{
    QFETCH(QList<WindowDraft>, windows);
    QFETCH(WindowDraft, expected);
    QCOMPARE(organization::newWindow(windows), expected);
}

void TestOrganizationRules::savePlan()
{
    const BranchDraft storedBranch = validBranch();
    const RuleDraft storedRule = validRule();
    BranchDraft branch = storedBranch;
    RuleDraft rule = storedRule;

    // With nothing changed, the plan sends neither part and has no error.
    SavePlan plan = organization::savePlan(branch, storedBranch, true, rule, storedRule, true);
    QVERIFY(!plan.error && !plan.branch && !plan.rule);

    branch.name = QStringLiteral("Pusat Baru");
    rule.selfieRequired = false;
    // A changed name and selfie flag send both the branch and the rule bodies.
    plan = organization::savePlan(branch, storedBranch, true, rule, storedRule, true);
    QVERIFY(plan.branch && plan.rule);
    QCOMPARE((*plan.branch)["name"].toString(), QStringLiteral("Pusat Baru"));

    // Without the right to edit the branch fields, only the rule goes.
    plan = organization::savePlan(branch, storedBranch, false, rule, storedRule, true);
    QVERIFY(!plan.branch && plan.rule);

    // Either part unreadable: nothing is sent.
    rule.windows[0].score = QStringLiteral("101");
    // If either part does not read, the plan holds only the error. The rule's error is reported
    // here; with the rule unchanged, the branch's metres message comes through.
    plan = organization::savePlan(branch, storedBranch, true, rule, storedRule, true);
    QVERIFY(plan.error && !plan.branch && !plan.rule);
    QCOMPARE(plan.error->message, windowMessage());
    branch.geofence = QStringLiteral("9");
    plan = organization::savePlan(branch, storedBranch, true, storedRule, storedRule, true);
    QCOMPARE(plan.error->message, metresMessage());
}

void TestOrganizationRules::branchSubtitles()
{
    QJsonObject branch{{QStringLiteral("id"), QStringLiteral("b-1")},
                       {QStringLiteral("timezone"), QStringLiteral("Asia/Makassar")},
                       {QStringLiteral("geofenceRadiusM"), 150},
                       {QStringLiteral("isActive"), true}};
    // Without coordinates, the narrow subtitle only reports the missing pin.
    QCOMPARE(narrowSubtitle(branch, 3), QStringLiteral("Pin lokasi kosong"));
    branch.insert(QStringLiteral("latitude"), -5.1);
    branch.insert(QStringLiteral("longitude"), 119.4);
    // With a pin it shows the zone abbreviation, the staff count and the radius. An unknown count
    // is left out, and the wide form shows the count with the full zone name.
    QCOMPARE(narrowSubtitle(branch, 3), QStringLiteral("WITA · 3 karyawan · 150 m"));
    QCOMPARE(narrowSubtitle(branch, std::nullopt), QStringLiteral("WITA · 150 m"));
    QCOMPARE(wideSubtitle(branch, 0), QStringLiteral("0 karyawan · Asia/Makassar"));

    const QJsonArray employees{
        employee(QStringLiteral("a"), {{QStringLiteral("branch"), QJsonObject{{QStringLiteral("id"), QStringLiteral("b-1")}}}}),
        employee(QStringLiteral("b"), {{QStringLiteral("branch"), QJsonObject{{QStringLiteral("id"), QStringLiteral("b-1")}}},
                                       {QStringLiteral("countsAsStaff"), false}}),
        employee(QStringLiteral("c"), {{QStringLiteral("branch"), QJsonObject{{QStringLiteral("id"), QStringLiteral("b-1")}}},
                                       {QStringLiteral("status"), QStringLiteral("disabled")}})};
    // Only active staff count toward a branch: one of the three here.
    QCOMPARE(employeeCountsByBranch(employees).value(QStringLiteral("b-1")), 1);
    QCOMPARE(activeLine(2, 3), QStringLiteral("Cabang aktif 2/3"));
    // With no limit given, one branch is allowed.
    QCOMPARE(branchLimit(QJsonObject{}), 1);
    // A name equal to the current one once trimmed, or a name that trims to one character, is not
    // ready.
    QVERIFY(!organizationNameReady(QStringLiteral(" Bengkel Maju "), QStringLiteral("Bengkel Maju")));
    QVERIFY(!organizationNameReady(QStringLiteral("B "), QStringLiteral("Bengkel Maju")));
}

void TestOrganizationRules::invalidations()
{
    // Turns each query key into its parts joined by slashes, so keys can be compared as plain
    // strings.
    auto roots = [](const QList<QueryKey>& keys) {
        QStringList out;
        for (const QueryKey& key : keys)
            out << key.join(u'/');
        return out;
    };
    // A branch change invalidates its own key first, then every list whose numbers depend on
    // branch rules, in this order.
    QCOMPARE(roots(keysAfterBranchChange(QStringLiteral("b-1"))),
             (QStringList{"branches/b-1", "branches", "employees", "attendance-today", "attendance-preview",
                          "payroll-periods", "payroll-me", "payroll", "reports"}));
    QCOMPARE(roots(keysAfterBranchCreated()), QStringList{"branches"});
    QCOMPARE(roots(keysAfterLoginCreated(QStringLiteral("e-1"))), (QStringList{"employees/e-1", "employees", "roles"}));
    QVERIFY(roots(keysAfterLoginDeleted(QStringLiteral("e-1"))).contains(QStringLiteral("payroll-me")));
    QVERIFY(roots(keysAfterStatusChange(QStringLiteral("e-1"))).contains(QStringLiteral("payroll-periods")));
    QVERIFY(roots(keysAfterEmployeeCreated()).contains(QStringLiteral("roles")));
    // An id from an address stays one path segment.
    QCOMPARE(employeePath(QStringLiteral("../x"), QStringLiteral("disable")), QStringLiteral("/api/employees/..%2Fx/disable"));
}

QTEST_GUILESS_MAIN(TestOrganizationRules)
#include "tst_organization_rules.moc"
