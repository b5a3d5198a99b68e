/*
 * Checks the pure job rules with table-driven Qt tests, with no database or HTTP involved.
 * divideLabor gets ShareInput rows, each built from a percent and the ShareTerms that termsFor
 * makes from an employee percent. Its output rows are compared in input order against the expected
 * allocations and shares. termsOf is checked on choosing general or rate terms from a Scheme.
 * decide is checked on a grid of action, held permissions, status, assignee set and receipt flag,
 * with enum values carried as int and cast back.
 */
#include "service/jobs/rules.h"
#include "service/jobs/shares.h"

#include <QtTest>
#include <numeric>

using namespace lumora::service;
using namespace lumora::service::jobs;

namespace {

// -1 stands for a fixed scheme (no commission), else the employee's percentage.
ShareTerms termsFor(int employeePercent)
{
    // For -1 the terms are default-constructed and no percentage is set; the fixed-scheme rows
    // expect a zero share from them.
    if (employeePercent < 0)
        return {};
    // The second field takes the business's percent, so an employee percent of 40 is passed as 60;
    // the rows with 60 % and 35 % employees only come out right this way. Both optional fields are
    // left empty.
    return {"percentage", 100 - employeePercent, std::nullopt, std::nullopt};
}

// Starting from a qint64 makes std::accumulate add in 64 bits; a plain 0 would make it add in int
// and cut large amounts.
qint64 sum(const QList<qint64>& values)
{
    return std::accumulate(values.begin(), values.end(), qint64(0));
}

} // namespace

class JobRulesTest : public QObject
{
    Q_OBJECT

  private slots:
    void sharesAddUpExactly_data();
    void sharesAddUpExactly();
    void termsComeFromTheSchemeInForce();
    void whoMayDoWhat_data();
    void whoMayDoWhat();
};

// Each row aligns by index the per-assignee allocation percents, employee percents (-1 for fixed)
// and expected allocations and shares. The rows expect largest-remainder rounding twice.
// Allocations are floored and the missing rupiah go to the largest fractions. Then the exact
// employee-share total is floored and its whole rupiah are handed out the same way over the
// floored shares.
void JobRulesTest::sharesAddUpExactly_data()
{
    QTest::addColumn<qint64>("gross");
    QTest::addColumn<QList<int>>("percents");
    QTest::addColumn<QList<int>>("employeePercents");
    QTest::addColumn<QList<qint64>>("allocated");
    QTest::addColumn<QList<qint64>>("shares");

    // The missing rupiah goes to the largest cut-off fraction: .34 beats .33.
    QTest::newRow("33/33/34 of Rp100.001")
        << qint64(100'001) << QList<int>{33, 33, 34} << QList<int>{50, 50, 50}
        << QList<qint64>{33'000, 33'000, 34'001} << QList<qint64>{16'500, 16'500, 17'000};
    // The whole amount goes to the single assignee; 50 % of 85.001 is 42.500,5 and the half rupiah
    // is dropped, not rounded up.
    QTest::newRow("one assignee at 100")
        << qint64(85'001) << QList<int>{100} << QList<int>{50} << QList<qint64>{85'001}
        << QList<qint64>{42'500};
    // Equal fractions: the earlier rows take the three missing rupiah; of the
    // shares (.40, .45, .50, 0, 0) the one whole rupiah missing goes to .50.
    QTest::newRow("five assignees, one of them fixed")
        << qint64(100'003) << QList<int>{20, 20, 20, 20, 20} << QList<int>{40, 45, 50, 30, -1}
        << QList<qint64>{20'001, 20'001, 20'001, 20'000, 20'000}
        << QList<qint64>{8'000, 9'000, 10'001, 6'000, 0};
    // Two half rupiah of share make one whole rupiah, and the first row gets it.
    QTest::newRow("two half rupiah make one")
        << qint64(2) << QList<int>{50, 50} << QList<int>{50, 50} << QList<qint64>{1, 1}
        << QList<qint64>{1, 0};
    // Default terms give a share of 0, so all 150.000 is left to the business.
    QTest::newRow("fixed scheme keeps everything for the business")
        << qint64(150'000) << QList<int>{100} << QList<int>{-1} << QList<qint64>{150'000}
        << QList<qint64>{0};
    // No rounding is needed: 60 % of 1.500.000 is 900.000, of which 60 % is 540.000; 40 % is
    // 600.000, of which 35 % is 210.000.
    QTest::newRow("job rate and general rate side by side")
        << qint64(1'500'000) << QList<int>{60, 40} << QList<int>{60, 35}
        << QList<qint64>{900'000, 600'000} << QList<qint64>{540'000, 210'000};
    // Exact allocations are 0,01, 0,01 and 0,98; the single rupiah goes to the largest fraction,
    // the third row, and at 100 % its share is that rupiah.
    QTest::newRow("one rupiah over three")
        << qint64(1) << QList<int>{1, 1, 98} << QList<int>{100, 100, 100}
        << QList<qint64>{0, 0, 1} << QList<qint64>{0, 0, 1};
    // A zero gross gives zeros everywhere rather than a failure.
    QTest::newRow("no labour charge")
        << qint64(0) << QList<int>{70, 30} << QList<int>{40, 40} << QList<qint64>{0, 0}
        << QList<qint64>{0, 0};
    QTest::newRow("largest amount")
        << qint64(kMaxAmount) << QList<int>{33, 67} << QList<int>{99, 1}
        << QList<qint64>{330'000'000'000, 670'000'000'000}
        << QList<qint64>{326'700'000'000, 6'700'000'000};
}

void JobRulesTest::sharesAddUpExactly()
{
    QFETCH(qint64, gross);
    QFETCH(QList<int>, percents);
    QFETCH(QList<int>, employeePercents);
    QFETCH(QList<qint64>, allocated);
    QFETCH(QList<qint64>, shares);

    // Outputs are read positionally, so this test requires divideLabor to return one row per input
    // in the same order.
    std::vector<ShareInput> rows;
    for (int i = 0; i < percents.size(); ++i)
        rows.push_back({percents[i], termsFor(employeePercents[i])});
    QList<qint64> gotAllocated;
    QList<qint64> gotShares;
    for (const auto& out : divideLabor(gross, rows)) {
        gotAllocated << out.allocatedAmount;
        gotShares << out.employeeShareAmount;
        // A row's share may never exceed its own allocation, even after a rounding rupiah is
        // handed out.
        QVERIFY(out.employeeShareAmount <= out.allocatedAmount);
    }
    QCOMPARE(gotAllocated, allocated);
    QCOMPARE(gotShares, shares);
    // Allocations must account for every rupiah of gross; shares are only checked against the
    // expected list.
    QCOMPARE(sum(gotAllocated), gross);
}

void JobRulesTest::termsComeFromTheSchemeInForce()
{
    // The 60 and the rate numbers are business percents: the general terms leave the employee 40,
    // and the Overhaul rate at 40 leaves him 60.
    employees::Scheme hybrid{"s1", "hybrid", 80'000, 60, "2026-01-01", std::nullopt,
                             {{"r1", "Servis", 50}, {"r2", "Overhaul", 40}}};
    // Without a rate id the scheme's general terms apply, and they carry no rate name.
    const auto general = termsOf(&hybrid, std::nullopt);
    QVERIFY(general);
    QCOMPARE(employeeSharePercent(*general), 40);
    QVERIFY(!general->shareRateName);

    const auto overhaul = termsOf(&hybrid, std::string("r2"));
    QVERIFY(overhaul);
    QCOMPARE(employeeSharePercent(*overhaul), 60);
    QCOMPARE(overhaul->shareRateName.value_or(""), std::string("Overhaul"));

    // A rate id that is not in this scheme yields no terms at all, rather than falling back to the
    // general rate.
    QVERIFY(!termsOf(&hybrid, std::string("someone-elses-rate")));

    // A fixed scheme leaves the employee 0 % and the business 100 %.
    const employees::Scheme fixed{"s2", "fixed", 100'000, 0, "2026-01-01", std::nullopt, {}};
    QCOMPARE(employeeSharePercent(*termsOf(&fixed, std::nullopt)), 0);
    QCOMPARE(termsOf(&fixed, std::nullopt)->companySharePercent, 100);
    // The fixed scheme has no rates, so even r1, valid for the hybrid scheme, is refused.
    QVERIFY(!termsOf(&fixed, std::string("r1")));
    // Without any scheme on the day the job earns no commission.
    QCOMPARE(termsOf(nullptr, std::nullopt)->compensationType, std::string("fixed"));
}

void JobRulesTest::whoMayDoWhat_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("holds"); // permission actions after "job.", and "role.manage"
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("assignees"); // 0: not the caller's; 1: his alone; 2: shared with him
    QTest::addColumn<bool>("hasReceipt");
    QTest::addColumn<int>("verdict");

    // Casting to int keeps the columns on a type QTest already knows; whoMayDoWhat casts back.
    const int allowed = int(Verdict::Allowed);
    const int refused = int(Verdict::Forbidden);
    const int wrong = int(Verdict::WrongStatus);
    const auto row = [](const char* name, Action a, const char* holds, const char* status,
                        int assignees, bool receipt, int verdict) {
        QTest::newRow(name) << int(a) << QString(holds) << QString(status) << assignees
                            << receipt << verdict;
    };
    // Accept needs an in_progress job the caller is not on, even when he shares it with someone;
    // holding role.manage lifts that for his own job.
    row("cashier accepts a job of others", Action::Accept, "accept", "in_progress", 0, false,
        allowed);
    row("cashier may not accept his own job", Action::Accept, "accept", "in_progress", 2, false,
        refused);
    row("role managers accept their own", Action::Accept, "accept role.manage", "in_progress", 1,
        false, allowed);
    // Reject works on the caller's own job and on a draft, but not once the job is accepted.
    row("cashier rejects his own job", Action::Reject, "accept", "in_progress", 1, false, allowed);
    row("accept twice", Action::Accept, "accept", "accepted", 0, false, wrong);
    row("mechanic accepts", Action::Accept, "update_own", "in_progress", 1, false, refused);
    row("reject a draft", Action::Reject, "accept", "draft", 0, false, allowed);
    row("reject once accepted", Action::Reject, "accept", "accepted", 0, false, wrong);
    // Complete works only from accepted: an approve holder on an in_progress job gets WrongStatus,
    // and update_own alone is Forbidden.
    row("complete waiting job", Action::Complete, "approve", "in_progress", 0, false, wrong);
    row("complete with update_all", Action::Complete, "update_all", "accepted", 0, false,
        allowed);
    row("mechanic completes", Action::Complete, "update_own", "accepted", 1, false, refused);
    // Cancel is open for accepted but closed for completed and rejected jobs, and update_own
    // cannot cancel even the caller's own job.
    row("cancel accepted", Action::Cancel, "cancel", "accepted", 0, false, allowed);
    row("cancel completed", Action::Cancel, "cancel", "completed", 0, false, wrong);
    row("cancel rejected", Action::Cancel, "cancel", "rejected", 0, false, wrong);
    row("mechanic cancels his own", Action::Cancel, "update_own", "in_progress", 1, false,
        refused);
    // Details change only while in_progress: update_own covers jobs he is on, alone or shared, and
    // even update_all gets WrongStatus once accepted.
    row("edit own open job", Action::EditDetails, "update_own", "in_progress", 2, false, allowed);
    row("edit someone else's", Action::EditDetails, "update_own", "in_progress", 0, false,
        refused);
    row("edit details once accepted", Action::EditDetails, "update_all", "accepted", 0, false,
        wrong);
    // Under update_own, amounts change only on a job he alone is on. After approval his single job
    // gives WrongStatus, while a shared one stays Forbidden. update_all may still change a
    // completed job but not a cancelled one.
    row("amount of his own single job", Action::EditAmount, "update_own", "in_progress", 1,
        false, allowed);
    row("amount of a shared job", Action::EditAmount, "update_own", "in_progress", 2, false,
        refused);
    row("amount after approval with update_all", Action::EditAmount, "update_all", "completed", 0,
        false, allowed);
    row("amount after approval, own job", Action::EditAmount, "update_own", "accepted", 1, false,
        wrong);
    row("amount after approval, shared job", Action::EditAmount, "update_own", "accepted", 2,
        false, refused);
    row("amount of a cancelled job", Action::EditAmount, "update_all", "cancelled", 0, false,
        wrong);
    // A photo may be added to an accepted job only while it has none; rejected jobs take none, and
    // update_own reaches only the caller's jobs.
    row("photo on accepted job without one", Action::Receipt, "update_own", "accepted", 1, false,
        allowed);
    row("retake on accepted job", Action::Receipt, "update_own", "accepted", 1, true, wrong);
    row("photo on rejected job", Action::Receipt, "update_all", "rejected", 0, false, wrong);
    row("photo on someone else's job", Action::Receipt, "update_own", "in_progress", 0, false,
        refused);
}

void JobRulesTest::whoMayDoWhat()
{
    QFETCH(int, action);
    QFETCH(QString, holds);
    QFETCH(QString, status);
    QFETCH(int, assignees);
    QFETCH(bool, hasReceipt);
    QFETCH(int, verdict);

    Actor actor;
    // The caller is always "me"; the assignee code decides whether "me" is on the job, which the
    // ownership rules compare against.
    actor.employeeId = "me";
    const QStringList keys = holds.split(' ');
    actor.accept = keys.contains("accept");
    actor.approve = keys.contains("approve");
    actor.cancel = keys.contains("cancel");
    actor.updateOwn = keys.contains("update_own");
    actor.updateAll = keys.contains("update_all");
    actor.manageRoles = keys.contains("role.manage");

    JobFacts job;
    job.status = status.toStdString();
    job.hasReceipt = hasReceipt;
    // 0 gives only budi, 1 only me, and 2 budi then me, so on shared jobs the caller is listed
    // second.
    job.assigneeIds = assignees == 0   ? std::vector<std::string>{"budi"}
                      : assignees == 1 ? std::vector<std::string>{"me"}
                                       : std::vector<std::string>{"budi", "me"};
    const Decision d = decide(Action(action), actor, job);
    QCOMPARE(int(d.verdict), verdict);
    // Every refusal must carry a message, and an allowed decision none.
    QCOMPARE(d.message.empty(), verdict == int(Verdict::Allowed));
}

// Runs the slots without creating an application object; these rule checks need none.
QTEST_APPLESS_MAIN(JobRulesTest)
#include "tst_job_rules.moc"
