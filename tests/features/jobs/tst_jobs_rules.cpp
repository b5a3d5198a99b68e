// The rules of jobs as tables: who may move a job and what the action bar
// offers, the split of a new job and what recording and editing send,
// amount reading, row texts, the own share of the month, and the cache keys.
#include "core/shared_queries.h"
#include "features/jobs/jobs_queries.h"
#include "features/jobs/jobs_rules.h"
#include "features/jobs/new_job_rules.h"
#include "tests/shell/user_fixture.h"

#include <QtTest>

using namespace lumora;
using namespace lumora::jobs;
using lumora::shell::testing::UserSpec;
using lumora::shell::testing::makeUser;

Q_DECLARE_METATYPE(QJsonObject)

namespace {

// Passed to the row-subtitle functions. The fixture's createdAt of 02:15 UTC must read as 09:15 in
// this zone, which is seven hours ahead.
const QString Zone = QStringLiteral("Asia/Jakarta");
// A job counts as the user's own when one of its assignments carries this id. mine() and shared()
// use it and others() does not, so these three helpers decide ownership in every table below.
const QString Me = QStringLiteral("e-1"); // the fixture's employee id

// Scales the allocated amount and the employee share from fixed bases of 150,000 and 60,000 by the
// percent, using integer division. For example, percent 50 gives 75,000 allocated and a 30,000
// share, which is the "bagian Rp30.000" rowTexts expects. Percent 60 gives 90,000, which matches
// "Alokasi Rp90.000".
QJsonObject assignment(const QString& employeeId, const QString& name, int percent = 100,
                       const QString& type = QStringLiteral("commission"), int companyShare = 60,
                       const QJsonValue& rateName = QJsonValue::Null)
{
    // The id is built from the employee id, so assignments made for different employees in one job
    // never share an id.
    return {{"id", "a-" + employeeId},
            {"employeeId", employeeId},
            {"employeeDisplayName", name},
            {"allocationPercent", percent},
            {"allocatedAmount", 150'000 * percent / 100},
            {"employeeShareAmount", 60'000 * percent / 100},
            {"compensationType", type},
            {"companySharePercent", companyShare},
            {"shareRateName", rateName}};
}

// Only the status, the assignment list and the receipt-photo flag vary. The amounts stay fixed: a
// gross of 150,000 whose employee share of 60,000 and company share of 90,000 add back up to the
// gross.
QJsonObject job(const QString& status, const QJsonArray& assignments = {},
                bool photo = false)
{
    // localDate equals the "today" string rowTexts passes, and the expected subtitles add the
    // clock time only in that case. grossLaborAmount 150,000 is what editStart must format back as
    // "150.000".
    return {{"id", "j-1"},
            {"description", "Ganti oli mesin"},
            {"grossLaborAmount", 150'000},
            {"receiptNumber", "A-17"},
            {"receiptDate", "2026-12-15"},
            {"receiptHasPhoto", photo},
            {"localDate", "2026-12-16"},
            {"status", status},
            {"branchName", "Cabang Utama"},
            {"assignments", assignments},
            {"employeeShareAmount", 60'000},
            {"companyShareAmount", 90'000},
            {"cancellationReason", QJsonValue::Null},
            {"rejectionReason", QJsonValue::Null},
            {"createdAt", "2026-12-16T02:15:00.000Z"}, // 09:15 WIB
            {"updatedAt", "2026-12-16T02:15:00.000Z"}};
}

// One assignment at 100 % for Me, so the job is wholly the test user's own.
QJsonArray mine() { return {assignment(Me, "Budi Santoso")}; }
// Only another employee is assigned, so the test user has no part in this job.
QJsonArray others() { return {assignment("e-2", "Andi Wijaya")}; }
// A 50/50 split between Me and another employee. With this split a mechanic still edits the job
// but loses editAmount, and his share reads as half of 60,000.
QJsonArray shared()
{
    return {assignment(Me, "Budi Santoso", 50), assignment("e-2", "Andi Wijaya", 50)};
}

// Every user gets the jobs module. Passing employee false builds a user with no employee record,
// which the own-work checks in ownJobKind and receiptOnNewJob refuse.
CurrentUser userWith(const QStringList& permissions, bool employee = true)
{
    UserSpec wanted;
    wanted.permissions = permissions;
    wanted.modules = {QStringLiteral("jobs")};
    wanted.employee = employee;
    return makeUser(wanted);
}

// The allowed actions as a sorted word list, so a table row reads like the rule.
QString allowedWords(const AllowedActions& a)
{
    // Collects the names of the flags that are set, in the fixed order of the array below.
    QStringList words;
    // The array's order is the order of the output, so every expected string in the tables must
    // list its words in this order, e.g. "edit editAmount receipt reject accept cancel".
    const std::pair<bool, const char*> all[] = {
        {a.edit, "edit"},     {a.editAmount, "editAmount"}, {a.amountOnly, "amountOnly"},
        {a.receipt, "receipt"}, {a.reject, "reject"},     {a.accept, "accept"},
        {a.complete, "complete"}, {a.cancel, "cancel"}};
    for (const auto& [on, word] : all) {
        if (on)
            words << QString::fromLatin1(word);
    }
    // When no flag is set the join gives an empty string, which is what the rows that allow
    // nothing expect.
    return words.join(u' ');
}

// Turns a list of percent texts into assignment rows. Row n gets key n and employee "e-(n+1)", so
// the first row goes to e-2 and never to Me. For example, {"33","33","34"} becomes e-2, e-3 and
// e-4, which is exactly the sentAssignments string the split test compares.
QList<AssignmentRow> rows(const QStringList& percents)
{
    QList<AssignmentRow> out;
    int n = 0;
    for (const QString& p : percents) {
        ++n;
        // The percent stays as raw text, because the validation under test reads empty, zero and
        // decimal entries itself.
        out.append({QString::number(n), QStringLiteral("e-%1").arg(n + 1), p, {}});
    }
    return out;
}

} // namespace

// Each private slot runs as a test. A slot ending in _data feeds its rows to the slot of the same
// name, which reads them with QFETCH or QTEST.
class JobsRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Pairs a permission set with a job and the exact words allowedWords must print for them.
    void whoMayDoWhat_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QJsonObject>("job");
        QTest::addColumn<QString>("allowed");
        const QStringList mechanic{"job.create_own", "job.update_own"};
        const QStringList cashier{"job.accept"};
        // The supervisor has no create rights but holds every view, update and decision
        // permission, so only the job's status limits his actions.
        const QStringList supervisor{"job.update_all", "job.view_all", "job.accept", "job.approve", "job.cancel"};

        QTest::newRow("mechanic, own job waiting")
            << mechanic << job(kInProgress, mine()) << "edit editAmount receipt";
        // The same mechanic on a job he shares loses editAmount, because the amount is no longer
        // his alone.
        QTest::newRow("mechanic, shared job: no amount")
            << mechanic << job(kInProgress, shared()) << "edit receipt";
        QTest::newRow("mechanic, someone else's job") << mechanic << job(kInProgress, others()) << "";
        // Once a job is accepted, the assignee can still add the missing photo but nothing more.
        // The next row shows that the photo being present removes that last action too.
        QTest::newRow("mechanic, own job accepted without photo")
            << mechanic << job(kAccepted, mine()) << "receipt";
        QTest::newRow("mechanic, own job accepted with photo")
            << mechanic << job(kAccepted, mine(), true) << "";
        QTest::newRow("mechanic, own job rejected") << mechanic << job(kRejected, mine()) << "";
        QTest::newRow("cashier, someone else's job") << cashier << job(kInProgress, others()) << "reject accept";
        QTest::newRow("cashier, a draft") << cashier << job(kDraft, others()) << "reject accept";
        // A cashier assigned to the job may reject it but not accept his own work. Adding
        // role.manage in the next row brings accept back.
        QTest::newRow("cashier as assignee: reject only") << cashier << job(kInProgress, mine()) << "reject";
        QTest::newRow("cashier as assignee with role.manage")
            << (cashier + QStringList{"role.manage"}) << job(kInProgress, mine()) << "reject accept";
        QTest::newRow("cashier, accepted: nothing") << cashier << job(kAccepted, others()) << "";
        QTest::newRow("supervisor, waiting")
            << supervisor << job(kInProgress, others()) << "edit editAmount receipt reject accept cancel";
        // After acceptance, amountOnly replaces edit and editAmount, and complete appears.
        QTest::newRow("supervisor, accepted")
            << supervisor << job(kAccepted, others()) << "amountOnly receipt complete cancel";
        QTest::newRow("supervisor, completed") << supervisor << job(kCompleted, others()) << "amountOnly";
        QTest::newRow("supervisor, cancelled") << supervisor << job(kCancelled, others()) << "";
        // job.approve alone is enough to complete an accepted job, without any update or view
        // permission.
        QTest::newRow("approve alone completes") << QStringList{"job.approve"} << job(kAccepted, others())
                                                 << "complete";
    }
    void whoMayDoWhat()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QJsonObject, job);
        QFETCH(QString, allowed);
        // userWith always sets the employee record here, so jobs built with mine() are the user's
        // own.
        const CurrentUser user = userWith(permissions);
        QCOMPARE(allowedWords(allowedActions(job, user)), allowed);
        // A placeholder row or a job the wide layout picked by itself allows nothing.
        QCOMPARE(allowedWords(allowedActions(job, user, true)), QString());
    }

    // Checks how the allowed actions are split between standalone buttons and the overflow menu.
    void actionBars_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QJsonObject>("job");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("more");
        QTest::newRow("own job: edit and cancel stand alone")
            << QStringList{"job.update_own", "job.cancel"} << job(kInProgress, mine())
            << QStringList{"edit", "cancel"} << QStringList{};
        // The user is the assignee, so job.accept yields only reject, as in the
        // cashier-as-assignee row. Reject then takes the bar, and edit, receipt and cancel move to
        // the menu.
        QTest::newRow("own job with a decision: the rest goes to the menu")
            << QStringList{"job.update_own", "job.cancel", "job.accept"} << job(kInProgress, mine())
            << QStringList{"reject"} << QStringList{"edit", "receipt", "cancel"};
        QTest::newRow("staff, accepted: amount-only edit in the menu")
            << QStringList{"job.view_all", "job.update_all", "job.cancel"} << job(kAccepted, others())
            << QStringList{"complete"} << QStringList{"amountOnly", "receipt", "cancel"};
        // Even with no decision to take, the bar stays empty and edit and receipt remain reachable
        // through the menu.
        QTest::newRow("staff with nothing to decide still gets a menu")
            << QStringList{"job.view_all", "job.update_all"} << job(kInProgress, others())
            << QStringList{} << QStringList{"edit", "receipt"};
    }
    void actionBars()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QJsonObject, job);
        const CurrentUser user = userWith(permissions);
        // actionBar receives both the allowed actions and the view kind derived from the same
        // user, so the layout depends on permissions as well as on the job.
        const ActionBar bar = actionBar(allowedActions(job, user), viewKind(user));
        QTEST(bar.buttons, "buttons");
        QTEST(bar.more, "more");
    }

    // Each row gives permissions, an amount text and split percents. It then gives either the
    // expected error message or the employee:percent list that must be sent.
    void splitAndCreate_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("percents");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("sentAssignments"); // employee:percent, comma-joined
        const QStringList forOthers{"job.create_for_others"};
        const QStringList both{"job.create_for_others", "job.create_own"};
        // The split rows are each refused with the allocation message: a total above 100, a zero
        // row even when the total is 100, a decimal, an empty row, and a single row above 100.
        QTest::newRow("60 + 50") << forOthers << "150.000" << QStringList{"60", "50"}
                                 << allocationMessage() << "";
        QTest::newRow("a zero row") << forOthers << "150.000" << QStringList{"100", "0"}
                                    << allocationMessage() << "";
        QTest::newRow("a decimal point") << forOthers << "150.000" << QStringList{"98.5", "1.5"}
                                         << allocationMessage() << "";
        QTest::newRow("an empty row") << forOthers << "150.000" << QStringList{"100", ""}
                                      << allocationMessage() << "";
        QTest::newRow("above 100 in one row") << forOthers << "150.000" << QStringList{"101"}
                                              << allocationMessage() << "";
        // Dots group thousands, so "100.001" reads as 100,001 and is accepted. Whole percents
        // adding up to exactly 100 pass in row order.
        QTest::newRow("33 + 33 + 34") << forOthers << "100.001" << QStringList{"33", "33", "34"} << ""
                                      << "e-2:33,e-3:33,e-4:34";
        // An amount of zero is accepted.
        QTest::newRow("one at 100") << forOthers << "0" << QStringList{"100"} << "" << "e-2:100";
        // A user who may only create for others must pick at least one employee.
        QTest::newRow("only for others needs someone") << forOthers << "150.000" << QStringList{}
                                                       << "Pilih karyawan" << "";
        // With create_own as well, no rows and no error means nothing is sent under assignments,
        // so the joined list is empty.
        QTest::newRow("own work without rows is the service's to assign")
            << both << "150.000" << QStringList{} << "" << "";
        QTest::newRow("an empty amount") << both << "" << QStringList{"100"} << amountMessage() << "";
        // A decimal comma makes the amount refused, as do an empty amount and a minus sign.
        QTest::newRow("cents") << both << "150.000,50" << QStringList{"100"} << amountMessage() << "";
        QTest::newRow("a minus sign") << both << "-5" << QStringList{"100"} << amountMessage() << "";
    }
    void splitAndCreate()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QString, amount);
        QFETCH(QStringList, percents);
        QFETCH(QString, error);
        QFETCH(QString, sentAssignments);
        NewJob input;
        // The padding checks that the description is trimmed before it is sent.
        input.description = QStringLiteral("  Servis berat  ");
        input.amountText = amount;
        input.rows = rows(percents);
        // The empty third argument is the compensation object, which these rows do not need.
        const CreateRequest request = createRequest(userWith(permissions), input, {});
        // The error message and an empty body go together: a refused request sends nothing at all.
        QCOMPARE(request.error ? request.error->message : QString(), error);
        if (request.error) {
            QVERIFY(request.body.isEmpty()); // nothing is sent
            return;
        }
        QCOMPARE(request.body.value("description").toString(), QStringLiteral("Servis berat"));
        // The input never sets a receipt number, so the key must be absent rather than sent empty.
        QVERIFY(!request.body.contains("receiptNumber"));
        QStringList sent;
        // Rebuilds the employee:percent list in the order sent. A body without assignments yields
        // an empty list, which matches the "" rows.
        for (const QJsonValue& a : request.body.value("assignments").toArray())
            sent << a.toObject().value("employeeId").toString() + u':'
                        + QString::number(a.toObject().value("allocationPercent").toInt());
        QCOMPARE(sent.join(u','), sentAssignments);
    }

    // The compensation offers a general employee share of 40 % and one job rate, r-1, at 55 %.
    void ownJobKind()
    {
        // A worker with job rates records 100 % for himself with the kind he chose.
        const QJsonObject compensation{
            {"employeeSharePercent", 40},
            {"jobRates", QJsonArray{QJsonObject{{"id", "r-1"}, {"name", "Servis berat"}, {"employeeSharePercent", 55}}}}};
        NewJob input;
        input.description = QStringLiteral("Turun mesin");
        input.amountText = QStringLiteral("1.000.000");
        input.ownRateId = QStringLiteral("r-1");
        const CurrentUser mechanic = userWith({"job.create_own", "job.update_own"});
        const CreateRequest request = createRequest(mechanic, input, compensation);
        QVERIFY(!request.error);
        // "1.000.000" is read with dots as thousands separators and sent as the integer 1,000,000.
        QCOMPARE(request.body.value("grossLaborAmount").toInteger(), 1'000'000);
        // With a chosen rate, the single own assignment carries shareRateId.
        QCOMPARE(request.body.value("assignments").toArray(),
                 (QJsonArray{QJsonObject{{"employeeId", Me}, {"allocationPercent", 100}, {"shareRateId", "r-1"}}}));
        // Clearing the choice drops the shareRateId key entirely instead of sending it empty.
        input.ownRateId.clear();
        QCOMPARE(createRequest(mechanic, input, compensation).body.value("assignments").toArray(),
                 (QJsonArray{QJsonObject{{"employeeId", Me}, {"allocationPercent", 100}}}));

        // The first choice is the general rate with an empty value, labelled "Umum" and the
        // compensation's own percent. Each job rate follows with its id. The second argument only
        // separates name and percent, as the single-space call shows.
        QCOMPARE(shareRateChoices(compensation, QStringLiteral(" · ")),
                 (QVariantList{QVariantMap{{"value", ""}, {"label", "Umum · 40%"}},
                               QVariantMap{{"value", "r-1"}, {"label", "Servis berat · 55%"}}}));
        QCOMPARE(shareRateChoices(compensation, QStringLiteral(" ")).first().toMap().value("label"),
                 QVariant(QStringLiteral("Umum 40%")));

        // Without an employee record his rates never load: saving waits.
        const CurrentUser noRecord = userWith({"job.create_own"}, false);
        // Saving needs the third argument true, an employee record and a non-blank description.
        // Each of the four checks changes one of these.
        QVERIFY(!readyToSave(noRecord, input, true));
        QVERIFY(!readyToSave(mechanic, input, false));
        QVERIFY(readyToSave(mechanic, input, true));
        input.description = QStringLiteral("   ");
        QVERIFY(!readyToSave(mechanic, input, true));
    }

    // nextRow is the percent prefilled for an added row: 100 minus the counted total, or empty
    // once the total reaches 100 or more. warns is true when rows exist and the total is not 100.
    void splitTotals_data()
    {
        QTest::addColumn<QStringList>("percents");
        QTest::addColumn<QString>("nextRow");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("warns");
        QTest::newRow("no rows") << QStringList{} << "100" << "Total 0%" << false;
        QTest::newRow("one at 70") << QStringList{"70"} << "30" << "Total 70%" << true;
        QTest::newRow("70 and 30") << QStringList{"70", "30"} << "" << "Total 100%" << false;
        QTest::newRow("60 and 50") << QStringList{"60", "50"} << "" << "Total 110%" << true;
        // 1.5 is ignored, so the total is 50, the next row gets 50, and the total warns.
        QTest::newRow("a decimal row is left out") << QStringList{"50", "1.5"} << "50" << "Total 50%" << true;
        // A zero row is skipped, so 40 alone counts and the next row gets 60.
        QTest::newRow("a zero row counts for nothing") << QStringList{"0", "40"} << "60" << "Total 40%" << true;
    }
    void splitTotals()
    {
        QFETCH(QStringList, percents);
        const QList<AssignmentRow> list = rows(percents);
        QTEST(newRowPercent(list), "nextRow");
        QTEST(totalLine(list), "total");
        QTEST(totalWarns(list), "warns");
    }

    // An own-work user may attach a receipt when there are no rows, or when one row is his. A
    // split that lists only others is refused.
    void receiptOnNewJob()
    {
        const CurrentUser mechanic = userWith({"job.create_own", "job.update_own"});
        QVERIFY(mayAttachReceipt(mechanic, {}));
        QList<AssignmentRow> split = rows({"50"});
        QVERIFY(!mayAttachReceipt(mechanic, split));
        split.append({"k", Me, "50", {}});
        QVERIFY(mayAttachReceipt(mechanic, split));
        // Without an employee record, update_own is not enough even with no rows.
        QVERIFY(!mayAttachReceipt(userWith({"job.update_own"}, false), {}));
        // update_all may attach a receipt even when the only row belongs to someone else.
        QVERIFY(mayAttachReceipt(userWith({"job.update_all"}, false), rows({"100"})));
    }

    // offeredBranches drops inactive branches. defaultBranchId prefers the user's branch when it
    // is offered and falls back to the first offered one.
    void branchesAndEmployeesOffered()
    {
        const QJsonArray branches{QJsonObject{{"id", "b-1"}, {"name", "Utama"}, {"isActive", true}},
                                  QJsonObject{{"id", "b-2"}, {"name", "Lama"}, {"isActive", false}},
                                  QJsonObject{{"id", "b-3"}, {"name", "Timur"}, {"isActive", true}}};
        UserSpec user;
        user.branchId = QStringLiteral("b-3");
        QCOMPARE(defaultBranchId(makeUser(user), offeredBranches(branches)), QStringLiteral("b-3"));
        user.branchId = QStringLiteral("b-2"); // archived: the first active one
        QCOMPARE(defaultBranchId(makeUser(user), offeredBranches(branches)), QStringLiteral("b-1"));
        // With nothing offered, there is no default at all.
        QCOMPARE(defaultBranchId(makeUser(user), {}), QString());

        // e-3 is active but does not count as staff, and e-4 counts as staff but is inactive. Both
        // are dropped, while e-2, with the flag absent, is kept.
        const QJsonArray employees{
            QJsonObject{{"id", "e-2"}, {"status", "active"}},
            QJsonObject{{"id", "e-3"}, {"status", "active"}, {"countsAsStaff", false}},
            QJsonObject{{"id", "e-4"}, {"status", "inactive"}, {"countsAsStaff", true}}};
        const QList<QJsonObject> offered = offeredEmployees(employees);
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered.first().value("id").toString(), QStringLiteral("e-2"));
    }

    void rowTexts()
    {
        const CurrentUser mechanic = userWith({"job.create_own"});
        const QString today = QStringLiteral("2026-12-16");
        QJsonObject waiting = job(kInProgress, shared());
        // The user's share on the shared job is 30,000, the 50 % assignment's share. The time is
        // shown because the job's local date equals today.
        QCOMPARE(ownRowSubtitle(waiting, mechanic, today, Zone),
                 QStringLiteral("Rp150.000 · bagian Rp30.000 · 09:15"));
        // On any other day, the time is left out.
        QCOMPARE(ownRowSubtitle(waiting, mechanic, "2026-12-17", Zone),
                 QStringLiteral("Rp150.000 · bagian Rp30.000"));
        // A rejected job shows no share, and neither does a fixed-compensation assignment in the
        // next check.
        QCOMPARE(ownRowSubtitle(job(kRejected, mine()), mechanic, today, Zone),
                 QStringLiteral("Rp150.000 · 09:15"));
        QCOMPARE(ownRowSubtitle(job(kAccepted, QJsonArray{assignment(Me, "Budi", 100, "fixed")}), mechanic,
                                today, Zone),
                 QStringLiteral("Rp150.000 · 09:15"));
        // The staff view shows the first word of each assignee's name, then the receipt number and
        // the time.
        QCOMPARE(staffRowSubtitle(waiting, today, Zone), QStringLiteral("Budi, Andi · Nota A-17 · 09:15"));
        QCOMPARE(receiptText(waiting, true), QStringLiteral("#A-17"));

        QCOMPARE(assigneeNames(job(kDraft, mine())), QStringLiteral("Budi Santoso"));
        // Names are trimmed before duplicates are dropped, so two assignments named "Budi Santoso"
        // give one name.
        QCOMPARE(assigneeNames(job(kDraft, QJsonArray{assignment(Me, " Budi Santoso "),
                                                      assignment("e-9", "Budi Santoso")})),
                 QStringLiteral("Budi Santoso"));
        // A job without assignments gives an empty string.
        QCOMPARE(assigneeNames(job(kDraft)), QString());

        // A company share of 45 leaves the employee 55 %. The 60 % allocation of 150,000 gives
        // Alokasi Rp90.000.
        const QJsonObject rated = assignment(Me, "Budi", 60, "commission", 45, "Servis berat");
        QCOMPARE(assignmentLine(rated), QStringLiteral("60% · Servis berat 55% · Alokasi Rp90.000"));
        QCOMPARE(jobKind(rated), QStringLiteral("Servis berat · 55%"));
        // Under fixed compensation the rate is left out of the line, and jobKind is empty even
        // though a rate name is set.
        const QJsonObject fixedRated = assignment(Me, "Budi", 100, "fixed", 100, "Servis berat");
        QCOMPARE(assignmentLine(fixedRated), QStringLiteral("100% · Alokasi Rp150.000"));
        QCOMPARE(jobKind(fixedRated), QString());
        QCOMPARE(acceptQuestionText(waiting), QStringLiteral("Ganti oli mesin · Rp150.000"));

        QCOMPARE(statusLabel(kInProgress), QStringLiteral("Menunggu kasir"));
        QCOMPARE(statusTone(kInProgress), QStringLiteral("warning"));
        // An unknown status shows its raw value with the neutral tone.
        QCOMPARE(statusLabel(QStringLiteral("archived")), QStringLiteral("archived"));
        QCOMPARE(statusTone(QStringLiteral("archived")), QStringLiteral("neutral"));
        // The own view labels a day two back by weekday and date, while the staff view calls the
        // day before "Kemarin".
        QCOMPARE(dates::relativeDayLabel("2026-12-14", today, dayLabel(ViewKind::Own)), QStringLiteral("Senin, 14 Des"));
        QCOMPARE(dates::relativeDayLabel("2026-12-15", today, dayLabel(ViewKind::Staff)), QStringLiteral("Kemarin"));
    }

    void details()
    {
        const CurrentUser mechanic = userWith({"job.create_own"});
        QJsonObject rejected = job(kRejected, mine());
        rejected.insert("rejectionReason", "Nota tidak jelas");
        const auto labels = [](const QList<DetailLine>& lines) {
            QStringList out;
            for (const DetailLine& line : lines)
                out << line.label;
            return out;
        };
        // Only the own view adds "Bagian kamu"; both views end with the rejection reason when one
        // is stored.
        QCOMPARE(labels(detailLines(rejected, mechanic, ViewKind::Own)),
                 (QStringList{"Tanggal kerja", "Bagian kamu", "Cabang", "Nomor nota", "Tanggal nota",
                              "Alasan penolakan"}));
        QCOMPARE(labels(detailLines(rejected, mechanic, ViewKind::Staff)),
                 (QStringList{"Tanggal kerja", "Cabang", "Nomor nota", "Tanggal nota", "Alasan penolakan"}));
        // Shares are hidden on a rejected job but shown on a draft, whether the user is one of the
        // assignees or none of them.
        QVERIFY(!showsShares(rejected, mechanic, ViewKind::Own));
        QVERIFY(showsShares(job(kDraft, shared()), mechanic, ViewKind::Own));
        QVERIFY(showsShares(job(kDraft, others()), mechanic, ViewKind::Own));

        const CurrentUser supervisor = userWith({"job.view_all", "job.update_all"});
        const CurrentUser cashier = userWith({"job.accept"});
        const QJsonObject accepted = job(kAccepted, others());
        // The supervisor, who may still edit the amount alone, sees no lock text. The cashier, who
        // may not, sees the lock message.
        QCOMPARE(amountLockedText(accepted, allowedActions(accepted, supervisor)), QString());
        QCOMPARE(amountLockedText(accepted, allowedActions(accepted, cashier)),
                 QStringLiteral("Sudah disetujui. Jumlah tidak bisa diubah."));
    }

    // Each row gives the sorted keys editRequest must send. An unchanged amount is left out, zero
    // counts as a new amount, and an amount-only edit sends just the amount and updatedAt.
    void edits_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("amountOnly");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("sent");
        const QStringList all{"job.update_all"};
        QTest::newRow("same amount is left out") << all << kInProgress << "150.000" << false << ""
                                                 << QStringList{"description", "receiptDate", "receiptNumber", "updatedAt"};
        QTest::newRow("a new amount is sent") << all << kInProgress << "175.000" << false << ""
                                              << QStringList{"description", "grossLaborAmount", "receiptDate", "receiptNumber", "updatedAt"};
        QTest::newRow("zero is an amount") << all << kInProgress << "0" << false << ""
                                           << QStringList{"description", "grossLaborAmount", "receiptDate", "receiptNumber", "updatedAt"};
        QTest::newRow("an empty amount is refused") << all << kInProgress << "" << false << amountMessage()
                                                    << QStringList{};
        QTest::newRow("amount only") << all << kAccepted << "200.000" << true << ""
                                     << QStringList{"grossLaborAmount", "updatedAt"};
        // With update_own on a shared job, an empty amount raises no error and no amount is sent,
        // because the amount is not his to change.
        QTest::newRow("shared job: the amount is not the mechanic's")
            << QStringList{"job.update_own"} << kInProgress << "" << false << ""
            << QStringList{"description", "receiptDate", "receiptNumber", "updatedAt"};
    }
    void edits()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QString, status);
        QFETCH(QString, amount);
        QFETCH(bool, amountOnly);
        const QJsonObject stored = job(status, shared());
        JobEdit edit = editStart(stored);
        // editStart formats the stored 150,000 with a thousands dot, so it reads back the way
        // amounts are typed.
        QCOMPARE(edit.amountText, QStringLiteral("150.000"));
        edit.amountText = amount;
        // A blank receipt number must go out as null, which is checked after the keys.
        edit.receiptNumber = QStringLiteral("  ");
        const EditRequest request = editRequest(stored, userWith(permissions), edit, amountOnly);
        QTEST(request.error ? request.error->message : QString(), "error");
        if (request.error)
            return;
        // The keys are sorted before comparing, so the check does not depend on the order they are
        // listed in.
        QStringList keys = request.body.keys();
        keys.sort();
        QTEST(keys, "sent");
        // updatedAt is copied unchanged from the stored job.
        QCOMPARE(request.body.value("updatedAt"), stored.value("updatedAt"));
        if (request.body.contains("receiptNumber"))
            QVERIFY(request.body.value("receiptNumber").isNull()); // blank goes as null
    }

    void monthShare()
    {
        // Two periods share the twelfth month; the cancelled one holds a share of 1 and the draft
        // one 480,000.
        const QJsonObject answer{
            {"periods",
             QJsonArray{QJsonObject{{"year", 2026}, {"month", 12}, {"status", "cancelled"},
                                    {"payrolls", QJsonArray{QJsonObject{{"jobEmployeeShare", 1}}}}},
                        QJsonObject{{"year", 2026}, {"month", 12}, {"status", "draft"},
                                    {"payrolls", QJsonArray{QJsonObject{{"jobEmployeeShare", 480'000}}}}},
                        QJsonObject{{"year", 2026}, {"month", 11}, {"status", "paid"},
                                    {"payrolls", QJsonArray{QJsonObject{{"jobEmployeeShare", 7}}}}}}}};
        // The cancelled period is skipped, so the draft period's 480,000 is used.
        QCOMPARE(monthJobShare(answer, "2026-12"), std::optional<Amount>(480'000));
        QCOMPARE(monthJobShare(answer, "2026-11"), std::optional<Amount>(7));
        // A month with no period, or an answer with no periods at all, gives no value rather than
        // zero.
        QCOMPARE(monthJobShare(answer, "2026-10"), std::nullopt);
        QCOMPARE(monthJobShare({}, "2026-12"), std::nullopt);
    }

    void cacheKeys()
    {
        // A change to one job lists that job's key first, then the jobs prefix, then the payroll
        // and reports keys.
        QCOMPARE(keysAfterChange("j-1"),
                 (QList<QueryKey>{{"jobs", "j-1"}, {"jobs"}, {"payroll-periods"}, {"payroll-me"}, {"payroll"},
                                  {"reports"}}));
        QCOMPARE(keysAfterCreate().first(), QueryKey{"jobs"});
        QVERIFY(keysAfterCreate().contains(QueryKey{"reports"}));

        // The status goes into the params only when it is not "all", and kListLimit is always
        // sent.
        const QuerySpec waiting = listQuery("in_progress");
        QCOMPARE(waiting.fetch.params,
                 (QueryParams{{"limit", kListLimit}, {"status", "in_progress"}}));
        QCOMPARE(listQuery("all").fetch.params, (QueryParams{{"limit", kListLimit}}));
        // The two lists get different keys but both start with "jobs", so invalidating the jobs
        // prefix reaches both.
        QVERIFY(listQuery("all").key != waiting.key);
        QVERIFY(keyStartsWith(listQuery("all").key, {"jobs"}));
        // An id from an address stays one path segment.
        QCOMPARE(jobPath("../settings", "accept"), QStringLiteral("/api/jobs/..%2Fsettings/accept"));
        // The receipt's key includes its version. It never goes stale and is not retried, so a new
        // version needs a new key.
        const QuerySpec receipt = receiptQuery("j-1", "v2");
        QCOMPARE(receipt.key, (QueryKey{"jobs", "j-1", "receipt", "v2"}));
        QCOMPARE(receipt.options.staleMs, QueryOptions::Never);
        QCOMPARE(receipt.options.retries, 0);
    }
};

// Runs the tests with a non-GUI application object, since these rules need no window.
QTEST_GUILESS_MAIN(JobsRulesTest)

#include "tst_jobs_rules.moc"
