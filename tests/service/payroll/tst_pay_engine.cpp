/*
 * Checks the pure payroll calculation against figures worked out by hand, with no service or
 * storage involved. Small builders (`scheme`, `day`, `onRule`, `month`) assemble a `LineInput` for
 * May 2024. Three fixtures, one per scheme type, fill in schemes, attendance, jobs, bonuses and
 * owed advances. `computeLine` turns each input into a `Line` whose fields are compared one by
 * one. Separate slots exercise the helpers the line is built from: `autoDayWage`,
 * `attendanceBonus`, `kasbonDeductions`, `missedWorkingDays` and `headlineScheme`. Each `X_data`
 * slot supplies rows that `X` reads with `QFETCH`/`QTEST`, so the column names must match between
 * the two.
 */
#include "service/payroll/engine.h"
#include "service/payroll/rules.h"

#include <QTest>

using namespace lumora::service;
using namespace lumora::service::payroll;

namespace {

// The id joins type and start date, for example "fixed2024-05-04", so two schemes of the same type
// starting the same day get the same id; `until` stays empty unless given.
employees::Scheme scheme(const char* type, Amount base, const char* from,
                         std::optional<std::string> until = std::nullopt)
{
    employees::Scheme s;
    s.id = std::string(type) + from;
    s.type = type;
    s.baseSalary = base;
    s.effectiveFrom = from;
    s.effectiveUntil = std::move(until);
    return s;
}

// The braces fill the record in field order: record id, date, status, meal flag, meal rate. The
// meal flag defaults to false and the rate to 0.
AttendanceDay day(const char* date, const char* status, bool meal = false, Amount rate = 0)
{
    return {std::string("rec-") + date, date, status, meal, rate};
}

// This rule is attached to every `month()` input. Per the `attendanceBonus` rows, it pays 200 000
// at 3 or more present days and pays nothing once absences reach 2; `half_day` counts as present.
BonusRule onRule()
{
    BonusRule r;
    r.enabled = true;
    r.amount = 200'000;
    r.minPresentDays = 3;
    r.absentLimit = 2;
    r.presentStatuses = {"present", "late", "half_day"};
    r.absentStatuses = {"absent"};
    return r;
}

// This covers the whole of May 2024 and uses the employee id as the display name; callers add
// schemes, attendance and amounts afterwards.
LineInput month(const char* employee)
{
    LineInput in;
    in.employeeId = employee;
    in.displayName = employee;
    in.from = "2024-05-01";
    in.to = "2024-05-31";
    in.bonusRule = onRule();
    return in;
}

// A small month with one employee of each scheme type. Job J1 is split:
// labour 150 000, the percentage employee allotted 100 000 (keeps 60 000),
// the hybrid one 50 000 (keeps 30 000).
LineInput fixedEmployee()
{
    // The expected figures trace as follows. The 2nd and 3rd are paid at the old 100 001. The 4th
    // is a half day at 120 001 / 2 = 60 000, since integer halving drops the odd unit. The 5th is
    // the hand-set 50 000, and the absence on the 6th pays 0. That gives a wage of 310 002.
    LineInput in = month("tetap");
    // A raise from the 4th: earlier days at the old rate, later ones at the new.
    in.schemes = {scheme("fixed", 100'001, "2024-01-01", "2024-05-03"),
                  scheme("fixed", 120'001, "2024-05-04")};
    // Only the first two days carry the meal flag, so the meal allowance covers 2 days × 15 000
    // although 3 days were worked. The three present-type days meet the rule's minimum of 3, and
    // the single absence stays below the limit of 2.
    in.attendance = {day("2024-05-02", "present", true, 15'000),
                     day("2024-05-03", "late", true, 15'000),
                     day("2024-05-04", "half_day", false, 15'000),
                     day("2024-05-06", "absent")};
    // The 5th has no attendance record, yet it is paid through this custom day and counted as
    // `customDays` = 1.
    in.customDays = {{"2024-05-05", 50'000, "Lembur hari Minggu"}};
    in.mealRate = 15'000;
    // Owes far more than he earns: the deduction stops at his pay, the
    // younger advance gets nothing.
    in.owing = {{"kasbon-lama", 1'000'000}, {"kasbon-baru", 300'000}};
    return in;
}

LineInput percentageEmployee()
{
    // The expected figures trace as follows. The employee's job shares are 60 000 + 50 000 = 110
    // 000 and the company keeps 40 000 + 50 000 = 90 000. Adding the 25 000 transaction bonus and
    // one meal of 12 000 gives a gross of 147 000. With no advances owed, net equals gross.
    LineInput in = month("persen");
    in.schemes = {scheme("percentage", 0, "2024-01-01")};
    in.attendance = {day("2024-05-02", "present", true, 12'000)};
    in.jobs = {{"J1", "Servis besar", "2024-05-02", 60'000, 40'000},
               {"J2", "Ganti oli", "2024-05-03", 50'000, 50'000}};
    in.transactionBonus = MonthAmount{25'000, "Target kasir"};
    // An own amount of 0 makes the bonus source "none" instead of applying the rule.
    in.employeeBonus = 0; // takes no attendance bonus
    in.mealRate = 12'000;
    return in;
}

LineInput hybridEmployee()
{
    // The expected figures trace as follows. Two present days at 80 000 give 160 000, plus a job
    // share of 30 000. The 75 000 override replaces the rule, which two present days would not
    // meet anyway. Meals add 2 × 15 000. Gross is 295 000, the 100 000 advance is taken in full,
    // and net is 195 000.
    LineInput in = month("campuran");
    in.schemes = {scheme("hybrid", 80'000, "2024-01-01")};
    in.attendance = {day("2024-05-02", "present", true, 15'000),
                     day("2024-05-03", "present", true, 15'000)};
    in.jobs = {{"J1", "Servis besar", "2024-05-02", 30'000, 20'000}};
    in.bonusOverride = MonthAmount{75'000, "Pengganti aturan"};
    in.owing = {{"kasbon-c", 100'000}};
    in.mealRate = 15'000;
    return in;
}

// Any name other than "fixed" or "percentage" yields the hybrid fixture, so a misspelled row name
// quietly tests the hybrid line.
LineInput fixtureFor(const QString& name)
{
    if (name == "fixed")
        return fixedEmployee();
    if (name == "percentage")
        return percentageEmployee();
    return hybridEmployee();
}

// Builds "id=amount" pairs in list order, separated by spaces. An empty list gives an empty
// string, which equals the null `QString()` used as the expectation for no deductions.
QString deductionsText(const std::vector<KasbonDeduction>& list)
{
    QStringList parts;
    for (const auto& k : list)
        parts << QString::fromStdString(k.cashAdvanceId) + "=" + QString::number(k.amount);
    return parts.join(' ');
}

} // namespace

// QTest runs each private slot as a test and feeds every `X_data` row to the matching slot `X`.
class PayEngineTest : public QObject
{
    Q_OBJECT

  private slots:
    // Every figure of the three lines, worked out by hand.
    void fixtureMonth_data()
    {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("base");
        QTest::addColumn<qint64>("fixedSalary");
        QTest::addColumn<QList<int>>("days"); // paid, half, custom
        QTest::addColumn<QList<qint64>>("jobs"); // count, employee share, company share
        QTest::addColumn<qint64>("transactionBonus");
        QTest::addColumn<qint64>("bonus");
        QTest::addColumn<QString>("bonusSource");
        QTest::addColumn<QList<qint64>>("meal"); // total, days, rate
        QTest::addColumn<qint64>("gross");
        QTest::addColumn<QString>("kasbon");
        QTest::addColumn<qint64>("net");

        // 100 001 + 100 001 + 60 000 + 50 000 = 310 002.
        const qint64 fixedWage = 100'001 + 100'001 + 120'001 / 2 + 50'000;
        // Adds the rule bonus of 200 000 and the meals of 30 000, giving 540 002.
        const qint64 fixedGross = fixedWage + 200'000 + 2 * 15'000;
        // The old advance absorbs the whole 540 002 and net is 0. The newer advance does not
        // appear at all, rather than appearing with 0.
        QTest::newRow("fixed") << "fixed" << "fixed" << qint64(120'001) << fixedWage
                               << QList<int>{3, 1, 1} << QList<qint64>{0, 0, 0} << qint64(0)
                               << qint64(200'000) << "rule"
                               << QList<qint64>{30'000, 2, 15'000} << fixedGross
                               << QString("kasbon-lama=%1").arg(fixedGross) << qint64(0);

        // 60 000 + 50 000 + 25 000 + 12 000 = 147 000; with no deductions, net equals this figure.
        const qint64 percentageGross = 60'000 + 50'000 + 25'000 + 12'000;
        QTest::newRow("percentage") << "percentage" << "percentage" << qint64(0) << qint64(0)
                                    << QList<int>{1, 0, 0}
                                    << QList<qint64>{2, 110'000, 90'000} << qint64(25'000)
                                    << qint64(0) << "none" << QList<qint64>{12'000, 1, 12'000}
                                    << percentageGross << QString() << percentageGross;

        // 160 000 + 30 000 + 75 000 + 30 000 = 295 000; net is 295 000 − 100 000 = 195 000.
        const qint64 hybridGross = 2 * 80'000 + 30'000 + 75'000 + 2 * 15'000;
        QTest::newRow("hybrid") << "hybrid" << "hybrid" << qint64(80'000) << qint64(160'000)
                                << QList<int>{2, 0, 0} << QList<qint64>{1, 30'000, 20'000}
                                << qint64(0) << qint64(75'000) << "override"
                                << QList<qint64>{30'000, 2, 15'000} << hybridGross
                                << QString("kasbon-c=100000") << hybridGross - 100'000;
    }

    void fixtureMonth()
    {
        QFETCH(QString, employee);
        // The row name doubles as the fixture selector for `fixtureFor`.
        const Line line = computeLine(fixtureFor(employee));
        QTEST(QString::fromStdString(line.compensationType), "type");
        QTEST(qint64(line.baseSalary), "base");
        QTEST(qint64(line.fixedSalary), "fixedSalary");
        // The list sits in parentheses so its commas do not split the macro arguments.
        QTEST((QList<int>{line.paidAttendanceDays, line.halfAttendanceDays, line.customDays}),
              "days");
        QTEST((QList<qint64>{line.jobCount, line.jobEmployeeShare, line.jobCompanyShare}), "jobs");
        QTEST(qint64(line.transactionBonus), "transactionBonus");
        QTEST(qint64(line.bonus), "bonus");
        QTEST(QString::fromStdString(line.bonusSource), "bonusSource");
        QTEST((QList<qint64>{line.mealAllowance, line.mealEligibleDays, line.mealAllowanceRate}),
              "meal");
        QTEST(qint64(line.gross), "gross");
        QTEST(deductionsText(line.kasbon), "kasbon");
        QTEST(qint64(line.net), "net");
        // The line holds one day entry for each calendar day of May, including days without any
        // attendance record.
        QCOMPARE(line.days.size(), std::size_t(31));
        // Net must equal gross less the three deductions; for the fixed line this is 540 002 − 540
        // 002 − 0 − 0 = 0.
        QCOMPARE(line.gross - line.kasbonDeduction - line.otherDeduction -
                     line.attendanceDeduction,
                 line.net);
    }

    void fixtureMonthTotal()
    {
        Amount total = 0;
        for (const char* name : {"fixed", "percentage", "hybrid"})
            total += computeLine(fixtureFor(name)).net;
        // 0 + 147 000 + 195 000 = 342 000.
        QCOMPARE(total, Amount(0 + (60'000 + 50'000 + 25'000 + 12'000) +
                               (2 * 80'000 + 30'000 + 75'000 + 2 * 15'000 - 100'000)));
    }

    // The day list keeps the automatic amount beside a hand-set one, and a
    // day without attendance still has its entry.
    void dayEntries()
    {
        const Line line = computeLine(fixedEmployee());
        // Day entries are indexed by day of month minus one.
        const auto at = [&](int dayOfMonth) { return line.days[std::size_t(dayOfMonth - 1)]; };
        // The half day on the 4th falls under the new scheme: 120 001 / 2 = 60 000.
        QCOMPARE(at(4).amount, Amount(60'000));
        QCOMPARE(*at(4).attendanceStatus, std::string("half_day"));
        QVERIFY(at(5).custom);
        QCOMPARE(at(5).amount, Amount(50'000));
        // The automatic amount stays 0 because the 5th has no attendance; the hand-set 50 000 is
        // kept beside it.
        QCOMPARE(at(5).autoAmount, Amount(0));
        QCOMPARE(*at(5).note, std::string("Lembur hari Minggu"));
        // The 7th has no record, so its status is an empty optional, yet the entry still exists.
        QVERIFY(!at(7).attendanceStatus);
        QCOMPARE(at(6).amount, Amount(0));
    }

    void autoDayWage_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("expected");
        // A base of 99 999 is used throughout so that halving shows the rounding: 99 999 / 2 gives
        // 49 999.
        QTest::newRow("present") << "fixed" << "present" << qint64(99'999);
        QTest::newRow("late is a day worked") << "hybrid" << "late" << qint64(99'999);
        QTest::newRow("half day rounds down") << "fixed" << "half_day" << qint64(49'999);
        QTest::newRow("absent") << "fixed" << "absent" << qint64(0);
        QTest::newRow("sick leave unpaid") << "fixed" << "sick" << qint64(0);
        QTest::newRow("no record") << "fixed" << "" << qint64(0);
        QTest::newRow("percentage pays no day") << "percentage" << "present" << qint64(0);
        QTest::newRow("no scheme that day") << "" << "present" << qint64(0);
    }

    void autoDayWage()
    {
        QFETCH(QString, type);
        QFETCH(QString, status);
        // The scheme is built even when the type is empty; the call below then passes a null
        // pointer instead.
        const employees::Scheme s = scheme(type.toUtf8().constData(), 99'999, "2024-01-01");
        const std::string text = status.toStdString();
        // An empty status column means "no record" and is passed as an empty optional, not as an
        // empty string. `text` is declared first because the `string_view` points into it.
        std::optional<std::string_view> recorded;
        if (!text.empty())
            recorded = text;
        const Amount value = payroll::autoDayWage(type.isEmpty() ? nullptr : &s, recorded);
        QTEST(qint64(value), "expected");
    }

    void attendanceBonus_data()
    {
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("absent");
        QTest::addColumn<int>("missed");
        // When false, the rule's absent statuses become {"sick"} only. Per the rows, missed
        // working days are then not added to the absence count.
        QTest::addColumn<bool>("countMissing"); // "absent" among the absent statuses
        QTest::addColumn<int>("ownAmount");     // -1: follows the rule
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<qint64>("bonus");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("absentCounted"); // -1: not evaluated

        // Rule: 200 000 from 3 days present, lost at 2 days absent.
        QTest::newRow("exactly the minimum") << 3 << 0 << 0 << true << -1 << true
                                             << qint64(200'000) << "rule" << 0;
        QTest::newRow("one day short") << 2 << 0 << 0 << true << -1 << true << qint64(0)
                                       << "rule" << 0;
        // Two absences equal the limit of 2, so the bonus is lost even with 5 present days.
        QTest::newRow("absences reach the limit") << 5 << 2 << 0 << true << -1 << true
                                                  << qint64(0) << "rule" << 2;
        // One recorded absence plus one missed working day counts as 2 absences, which reaches the
        // limit.
        QTest::newRow("missed days count as absent") << 5 << 1 << 1 << true << -1 << true
                                                     << qint64(0) << "rule" << 2;
        QTest::newRow("missed days ignored without absent")
            << 5 << 0 << 4 << false << -1 << true << qint64(200'000) << "rule" << 0;
        QTest::newRow("own amount") << 3 << 0 << 0 << true << 350'000 << true
                                    << qint64(350'000) << "employee" << 0;
        // An own amount of 0 overrides the rule with "none", and absences are not evaluated, shown
        // as -1.
        QTest::newRow("own amount 0 takes none") << 9 << 0 << 0 << true << 0 << true << qint64(0)
                                                 << "none" << -1;
        QTest::newRow("rule off") << 9 << 0 << 0 << true << -1 << false << qint64(0) << "none"
                                  << -1;
    }

    void attendanceBonus()
    {
        QFETCH(int, present);
        QFETCH(int, absent);
        QFETCH(int, missed);
        QFETCH(bool, countMissing);
        QFETCH(int, ownAmount);
        QFETCH(bool, enabled);
        LineInput in = month("x");
        in.bonusRule.enabled = enabled;
        if (!countMissing)
            in.bonusRule.absentStatuses = {"sick"};
        // Dates run 2024-05-01, 2024-05-02 and so on, one per added record, zero-padded to two
        // digits.
        int d = 1;
        const auto add = [&](const char* status) {
            const std::string date = QString("2024-05-%1").arg(d++, 2, 10, QChar('0')).toStdString();
            in.attendance.push_back({"r", date, status, false, 0});
        };
        for (int i = 0; i < present; ++i)
            add(i % 2 ? "late" : "present");
        for (int i = 0; i < absent; ++i)
            add(countMissing ? "absent" : "sick");
        in.missedWorkingDays = missed;
        // A value of -1 leaves `employeeBonus` unset, so the rule decides.
        if (ownAmount >= 0)
            in.employeeBonus = ownAmount;
        const BonusResult r = payroll::attendanceBonus(in);
        QTEST(qint64(r.amount), "bonus");
        QTEST(QString::fromStdString(r.source), "source");
        // An unset `absentDays` is reported as -1 to match the table.
        QTEST(r.absentDays.value_or(-1), "absentCounted");
    }

    void overrideWinsOverRule()
    {
        LineInput in = month("x");
        // An override of 0 with no note still wins over the rule, even though the three present
        // days below would meet its minimum. Present days are then not counted.
        in.bonusOverride = MonthAmount{0, std::nullopt};
        in.attendance = {day("2024-05-02", "present"), day("2024-05-03", "present"),
                         day("2024-05-04", "present")};
        const BonusResult r = payroll::attendanceBonus(in);
        QCOMPARE(r.amount, Amount(0));
        QCOMPARE(r.source, std::string("override"));
        QVERIFY(!r.presentDays);
    }

    void kasbonDeductions_data()
    {
        QTest::addColumn<qint64>("available");
        QTest::addColumn<QString>("expected");
        // Owed: a 100 000 (oldest), b 250 000.
        QTest::newRow("pay covers all") << qint64(1'000'000) << "a=100000 b=250000";
        // Oldest first: a takes its full 100 000 from 150 000, leaving 50 000 for b.
        QTest::newRow("pay covers the oldest and part") << qint64(150'000) << "a=100000 b=50000";
        // Only a is deducted, partially. b is left out of the list rather than listed with 0.
        QTest::newRow("pay below the oldest") << qint64(40'000) << "a=40000";
        QTest::newRow("nothing earned") << qint64(0) << "";
        // A negative amount available yields no deductions, the same as zero.
        QTest::newRow("deductions already above pay") << qint64(-5'000) << "";
    }

    void kasbonDeductions()
    {
        QFETCH(qint64, available);
        QTEST(deductionsText(payroll::kasbonDeductions({{"a", 100'000}, {"b", 250'000}}, available)),
              "expected");
    }

    void missedWorkingDays()
    {
        // May 2024: the 1st is a Wednesday. Monday to Saturday are working days.
        const std::vector<int> monToSat = {1, 2, 3, 4, 5, 6};
        // Per this check, Wednesday is 3, which makes the listed 1 to 6 the days Monday to
        // Saturday.
        QCOMPARE(weekdayOf("2024-05-01"), 3);
        QCOMPARE(payroll::missedWorkingDays("2024-05-01", "2024-05-07", monToSat,
                                            {"2024-05-02", "2024-05-05"}),
                 5); // 1, 3, 4, 6, 7 (the 5th is a Sunday)
        // When the start date is after the end date, the count is 0.
        QCOMPARE(payroll::missedWorkingDays("2024-05-08", "2024-05-07", monToSat, {}), 0);
        // With no working weekdays, no day can be missed.
        QCOMPARE(payroll::missedWorkingDays("2024-05-01", "2024-05-31", {}, {}), 0);
    }

    // The type and rate shown: the scheme in force on the given day, else the
    // latest one that began within the month.
    void headlineScheme()
    {
        const std::vector<employees::Scheme> schemes = {
            scheme("fixed", 100'000, "2024-01-01", "2024-05-09"),
            scheme("hybrid", 90'000, "2024-05-10", "2024-05-20")};
        // The second date is the day looked at. On the 15th the hybrid scheme (10th to 20th) is in
        // force.
        QCOMPARE(payroll::headlineScheme(schemes, "2024-05-01", "2024-05-15")->baseSalary,
                 Amount(90'000));
        // On the 31st no scheme is in force, so the latest scheme that began in May, the hybrid
        // one from the 10th, is used.
        QCOMPARE(payroll::headlineScheme(schemes, "2024-05-01", "2024-05-31")->baseSalary,
                 Amount(90'000));
        // In June no scheme is in force and none began, so nothing is returned.
        QVERIFY(!payroll::headlineScheme(schemes, "2024-06-01", "2024-06-30"));
    }
};

// This creates `main` without any Qt application object. The `.moc` include is needed because the
// `Q_OBJECT` class is declared in this `.cpp` file.
QTEST_APPLESS_MAIN(PayEngineTest)
#include "tst_pay_engine.moc"
