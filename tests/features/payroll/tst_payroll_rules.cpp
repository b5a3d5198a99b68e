// The rules of pay as tables: period statuses and who may pay or cancel, the
// breakdown of a line with its notes, the period total beyond 64 bits, the
// current month, the bonus rule form, day wages and month bonuses, the pay
// settings lists, and the cache keys the screens and the shell share.
#include "core/shared_queries.h"
#include "features/payroll/payroll_feature.h"
#include "features/payroll/payroll_queries.h"
#include "features/payroll/payroll_rules.h"
#include "tests/shell/user_fixture.h"
#include "ui/shell/feature_registry.h"
#include "ui/shell/route_table.h"

#include <QJsonDocument>
#include <QtTest>

using namespace lumora;
using namespace lumora::payroll;
using lumora::shell::testing::UserSpec;
using lumora::shell::testing::makeUser;

// Registers QJsonObject and QJsonArray with the meta-type system so the data tables below can use
// them as columns through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(QJsonObject)
Q_DECLARE_METATYPE(QJsonArray)

namespace {

// Parses a JSON literal into an object. If the text is not a JSON object, QJsonDocument::object()
// returns an empty object rather than failing, so a typo in a literal shows up as an empty form,
// not as a parse error.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// A line with every field at zero, of the given scheme, with `extra` laid over.
QJsonObject line(const QString& type, const QJsonObject& extra = {})
{
    // The base line sets every amount to 0, every note and bonus count to null and bonusSource to
    // "none". A breakdown row then only has to state the fields it is about, and every other row
    // the rules might show stays at zero.
    QJsonObject out{
        {"id", "pl-1"}, {"employeeId", "e-1"}, {"employeeDisplayName", "Budi Santoso"},
        {"compensationType", type}, {"baseSalary", 0}, {"fixedSalary", 0},
        {"paidAttendanceDays", 0}, {"halfAttendanceDays", 0}, {"customDays", 0},
        {"jobCount", 0}, {"jobEmployeeShare", 0}, {"jobCompanyShare", 0},
        {"transactionBonus", 0}, {"transactionBonusNote", QJsonValue::Null}, {"bonus", 0},
        {"bonusSource", "none"}, {"bonusNote", QJsonValue::Null},
        {"bonusPresentDays", QJsonValue::Null}, {"bonusAbsentDays", QJsonValue::Null},
        {"mealAllowance", 0}, {"mealEligibleDays", 0}, {"mealAllowanceRate", 0}, {"gross", 0},
        {"kasbonDeduction", 0}, {"otherDeduction", 0}, {"attendanceDeduction", 0}, {"net", 0},
    };
    // insert replaces a base key with the caller's value and adds keys the base lacks, such as
    // "days" or "kasbon" arrays.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// "label = amount (note)", "−" before deductions, "*" after strong rows.
QStringList describe(const QList<BreakdownRow>& rows)
{
    // Turns breakdown rows into one text per row so a whole breakdown can be checked with a single
    // QCOMPARE against a QStringList.
    QStringList out;
    for (const BreakdownRow& row : rows) {
        // Deductions go through deductionText, which adds the Rp form and a minus sign: 15000
        // becomes "−Rp15.000" and 0 becomes "Rp0" with no sign. Other amounts stay plain numbers.
        QString text = row.label + QStringLiteral(" = ")
                       + (row.deduction ? deductionText(row.amount) : QString::number(row.amount));
        // A note is shown in parentheses only when it is non-empty, so a row with a null note
        // compares as the bare "label = amount".
        if (!row.note.isEmpty())
            text += QStringLiteral(" (") + row.note + u')';
        // A strong row is marked with "*", as the gross row is in "Gaji kotor = 350000*".
        if (row.strong)
            text += u'*';
        out << text;
    }
    return out;
}

// Builds a CurrentUser through the shell fixture. Modules default to payroll, so the permission
// tables vary permissions alone, while routePrefetches passes other modules.
CurrentUser userWith(const QStringList& permissions, const QStringList& modules = {QStringLiteral("payroll")})
{
    UserSpec user;
    user.permissions = permissions;
    user.modules = modules;
    return makeUser(user);
}

// The id is built from year and month only, so two periods of the same month share an id.
// currentPeriodAndMonthLabels therefore checks indexes, not ids.
QJsonObject period(int year, int month, const QString& status)
{
    return {{"id", QStringLiteral("p-%1-%2").arg(year).arg(month)}, {"year", year}, {"month", month},
            {"status", status}};
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the rows for the slot of the same
// name, and QtTest runs that slot once per row.
class TestPayrollRules : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives one status and the five things derived from it. Only locked, unlocking and
    // paid are frozen. Slips are allowed for calculated, approved, locked and paid. Changes are
    // accepted only for draft, calculated, approved and unknown statuses.
    void periodStatuses_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<bool>("frozen");
        QTest::addColumn<bool>("slip");
        QTest::addColumn<bool>("changes");
        QTest::newRow("draft") << "draft" << "Berjalan" << "primary" << false << false << true;
        QTest::newRow("calculated") << "calculated" << "Berjalan" << "primary" << false << true << true;
        QTest::newRow("approved") << "approved" << "Berjalan" << "primary" << false << true << true;
        QTest::newRow("locked") << "locked" << "Siap dibayar" << "warning" << true << true << false;
        QTest::newRow("unlocking") << "unlocking" << "Sedang dibuka" << "warning" << true << false << false;
        QTest::newRow("paid") << "paid" << "Dibayar" << "success" << true << true << false;
        QTest::newRow("cancelled") << "cancelled" << "Dibatalkan" << "neutral" << false << false << false;
        // An unknown status falls back to its own text as label, the primary tone, and the same
        // permissions as draft.
        QTest::newRow("unknown") << "reviewing" << "reviewing" << "primary" << false << false << true;
    }
    void periodStatuses()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(QString, tone);
        QFETCH(bool, frozen);
        QFETCH(bool, slip);
        QFETCH(bool, changes);
        QCOMPARE(statusLabel(status), label);
        QCOMPARE(statusTone(status), tone);
        QCOMPARE(isFrozen(status), frozen);
        QCOMPARE(slipAllowed(status), slip);
        QCOMPARE(acceptsChanges(status), changes);
    }

    // Who is offered "Tandai dibayar", "Batalkan" and the hand changes.
    void periodActions_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("expected"); // pay, cancel, days, bonus
        // Three permission sets: mark_paid alone, mark_paid with lock, and the calculator's
        // calculate with settings.manage.
        const QStringList payer{"payroll.mark_paid"};
        const QStringList payerLocker{"payroll.mark_paid", "payroll.lock"};
        const QStringList calculator{"payroll.calculate", "settings.manage"};
        // On a locked period, mark_paid alone offers pay. On approved and calculated periods, pay
        // also needs payroll.lock.
        QTest::newRow("locked, payer") << "locked" << payer << "pay";
        QTest::newRow("locked, calculator") << "locked" << calculator << "";
        QTest::newRow("approved, payer without lock") << "approved" << payer << "";
        QTest::newRow("approved, payer with lock") << "approved" << payerLocker << "pay";
        // Cancel is offered only on draft and calculated periods. Editing days and month bonuses
        // is offered on draft, calculated and approved periods to the calculator set.
        QTest::newRow("approved, calculator") << "approved" << calculator << "days bonus";
        QTest::newRow("calculated, payer with lock") << "calculated" << payerLocker << "pay";
        QTest::newRow("calculated, calculator") << "calculated" << calculator << "cancel days bonus";
        QTest::newRow("draft, calculator") << "draft" << calculator << "cancel days bonus";
        // A draft period never offers pay, even to a user holding both mark_paid and lock.
        QTest::newRow("draft, payer with lock") << "draft" << payerLocker << "";
        QTest::newRow("paid, everything") << "paid" << (payerLocker + calculator) << "";
        QTest::newRow("cancelled, everything") << "cancelled" << (payerLocker + calculator) << "";
        QTest::newRow("unlocking, everything") << "unlocking" << (payerLocker + calculator) << "";
        // payroll.recalculate alone is enough to edit days but not month bonuses.
        QTest::newRow("draft, recalculate only") << "draft" << QStringList{"payroll.recalculate"} << "days";
    }
    void periodActions()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, permissions);
        QFETCH(QString, expected);
        // Names are collected in the fixed order pay, cancel, days, bonus and joined with spaces,
        // so an empty expected string means nothing is offered.
        const CurrentUser user = userWith(permissions);
        QStringList got;
        if (mayMarkPaid(user, status))
            got << "pay";
        if (mayCancel(user, status))
            got << "cancel";
        if (mayEditDays(user, status))
            got << "days";
        if (mayEditMonthBonus(user, status))
            got << "bonus";
        QCOMPARE(got.join(u' '), expected);
    }

    // Each half day is already counted among paid days and takes off 0.5: 4 paid with 1 half gives
    // 3,5, and 2 paid with 2 half gives 1. The decimal comma and " · " join the day and job parts,
    // and a part at zero is left out.
    void effectiveDaysAndSubtitle_data()
    {
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("half");
        QTest::addColumn<int>("jobs");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("one half day of four") << 4.0 << 1.0 << 0 << "3,5" << "3,5 hari";
        QTest::newRow("whole days with jobs") << 20.0 << 0.0 << 3 << "20" << "20 hari · 3 pekerjaan";
        QTest::newRow("two half days") << 2.0 << 2.0 << 0 << "1" << "1 hari";
        QTest::newRow("jobs only") << 0.0 << 0.0 << 7 << "0" << "7 pekerjaan";
        QTest::newRow("nothing") << 0.0 << 0.0 << 0 << "0" << "";
    }
    void effectiveDaysAndSubtitle()
    {
        QFETCH(double, paid);
        QFETCH(double, half);
        QFETCH(int, jobs);
        // A hybrid line is used so only the day and job fields change between rows.
        const QJsonObject l = line("hybrid", {{"paidAttendanceDays", paid}, {"halfAttendanceDays", half},
                                              {"jobCount", jobs}});
        QTEST(effectiveDaysText(l), "days");
        QTEST(lineSubtitle(l), "subtitle");
    }

    void breakdown_data()
    {
        QTest::addColumn<QJsonObject>("input");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QStringList>("expected");
        // The day rate is baseSalary: 3.5 days × 100000 = 350000 equals fixedSalary. That is why
        // the first row carries the "Rp100.000/hari" note.
        const QJsonObject fixedDays{{"baseSalary", 100000}, {"paidAttendanceDays", 4},
                                    {"halfAttendanceDays", 1}, {"fixedSalary", 350000},
                                    {"gross", 350000}, {"net", 350000}};
        QTest::newRow("fixed: day rate note, nothing empty")
            << line("fixed", fixedDays) << true
            << QStringList{"Gaji harian · 3,5 hari = 350000 (Rp100.000/hari)"};
        // 360000 no longer equals 3.5 × 100000, so the rate note is dropped rather than shown
        // beside a wage it does not explain.
        QJsonObject changed = line("fixed", fixedDays);
        changed.insert("fixedSalary", 360000);
        QTest::newRow("fixed: wage not the rate's, no note")
            << changed << true << QStringList{"Gaji harian · 3,5 hari = 360000"};
        changed = line("fixed", fixedDays);
        // A non-zero customDays replaces the rate note with the adjustment note, and this shows in
        // the short form too.
        changed.insert("customDays", 1);
        QTest::newRow("fixed: a day set by hand")
            << changed << false << QStringList{"Gaji harian · 3,5 hari = 350000 (ada penyesuaian)"};
        changed = line("fixed", fixedDays);
        // A custom flag on any entry of the days array gives the same adjustment note, even though
        // customDays stays 0.
        changed.insert("days", QJsonArray{QJsonObject{{"localDate", "2026-11-02"}, {"amount", 0},
                                                      {"custom", true}}});
        QTest::newRow("fixed: custom flag on a day")
            << changed << false << QStringList{"Gaji harian · 3,5 hari = 350000 (ada penyesuaian)"};
        // For percentage and hybrid lines, the job share, meal and kasbon rows appear even at
        // zero. The strong gross row appears only in the full form, as here.
        QTest::newRow("percentage without wage: shares and gross always")
            << line("percentage", {{"gross", 0}}) << true
            << QStringList{"Bagian pekerjaan = 0", "Uang makan = 0", "Gaji kotor = 0*", "Potongan kasbon = Rp0"};
        QTest::newRow("hybrid without jobs, short form")
            << line("hybrid") << false
            << QStringList{"Gaji harian = 0", "Bagian pekerjaan = 0", "Uang makan = 0", "Potongan kasbon = Rp0"};
        // In the full form the job count joins the label. The note shows the whole revenue, 350000
        // + 150000 = Rp500.000, and then the company's cut.
        QTest::newRow("job revenue with the company's cut, count in full form")
            << line("percentage", {{"jobCount", 3}, {"jobEmployeeShare", 350000},
                                   {"jobCompanyShare", 150000}, {"gross", 350000}}) << true
            << QStringList{"Bagian pekerjaan · 3 = 350000 (Rp500.000 · potongan Rp150.000)",
                           "Uang makan = 0", "Gaji kotor = 350000*", "Potongan kasbon = Rp0"};
        // The short form leaves the count out of the label. With no company cut, the note shows
        // only the revenue, 500000 + 0.
        QTest::newRow("job revenue without a cut, count not in short form")
            << line("fixed", {{"jobCount", 2}, {"jobEmployeeShare", 500000}}) << false
            << QStringList{"Gaji harian = 0", "Bagian pekerjaan = 500000 (Rp500.000)"};
        // A fixed line hides job, meal and kasbon rows at zero. A non-zero job share brings the
        // job row back, and in the full form the gross row too.
        QTest::newRow("fixed line with a job share shows gross")
            << line("fixed", {{"jobEmployeeShare", 1000}, {"gross", 1000}}) << true
            << QStringList{"Gaji harian = 0", "Bagian pekerjaan = 1000 (Rp1.000)", "Gaji kotor = 1000*"};
        // otherDeduction 10000 and attendanceDeduction 5000 are summed into one row of −Rp15.000.
        QTest::newRow("other and attendance deductions as one row")
            << line("fixed", {{"otherDeduction", 10000}, {"attendanceDeduction", 5000}}) << false
            << QStringList{"Gaji harian = 0", "Potongan lain = −Rp15.000"};
        QTest::newRow("kasbon deduction")
            << line("fixed", {{"kasbonDeduction", 250000}}) << false
            << QStringList{"Gaji harian = 0", "Potongan kasbon = −Rp250.000"};
        // The rule bonus note carries the present and absent counts. The meal note appears because
        // 12 × 15000 = 180000 matches mealAllowance.
        QTest::newRow("bonuses: transaction, rule with counts, meal with its rate")
            << line("fixed", {{"transactionBonus", 50000}, {"bonus", 200000}, {"bonusSource", "rule"},
                              {"bonusPresentDays", 22}, {"bonusAbsentDays", 1}, {"mealAllowance", 180000},
                              {"mealEligibleDays", 12}, {"mealAllowanceRate", 15000}}) << false
            << QStringList{"Gaji harian = 0", "Bonus Transaksi = 50000",
                           "Bonus Kehadiran = 200000 (Masuk 22 hari · Alpa 1 hari)",
                           "Uang makan = 180000 (12 hari × Rp15.000)"};
        // 170000 differs from 12 × 15000 = 180000, so no days-times-rate note is shown.
        QTest::newRow("meal that is not days × rate has no note")
            << line("fixed", {{"mealAllowance", 170000}, {"mealEligibleDays", 12},
                              {"mealAllowanceRate", 15000}}) << false
            << QStringList{"Gaji harian = 0", "Uang makan = 170000"};
        // A bonus whose source is override gets the hand-set note in place of attendance counts.
        QTest::newRow("hand-set bonus")
            << line("fixed", {{"bonus", 75000}, {"bonusSource", "override"}}) << false
            << QStringList{"Gaji harian = 0", "Bonus Kehadiran = 75000 (Diatur manual)"};
        // A rule bonus of 0 with counts: 15 present and 6 absent days, so the rule gave nothing.
        const QJsonObject lost{{"bonusSource", "rule"}, {"bonusPresentDays", 15}, {"bonusAbsentDays", 6}};
        // Only the full form shows the zero bonus row with its counts. The short form hides it
        // like any other zero fixed-line row.
        QTest::newRow("bonus lost: only the full form tells why")
            << line("fixed", lost) << true
            << QStringList{"Gaji harian = 0", "Bonus Kehadiran = 0 (Masuk 15 hari · Alpa 6 hari)"};
        QTest::newRow("bonus lost, short form") << line("fixed", lost) << false
                                                << QStringList{"Gaji harian = 0"};
    }
    void breakdown()
    {
        QFETCH(QJsonObject, input);
        QFETCH(bool, full);
        QFETCH(QStringList, expected);
        // The flag picks Form::Full or Form::Short for breakdownRows.
        QCOMPARE(describe(breakdownRows(input, full ? Form::Full : Form::Short)), expected);
    }

    void dailyWageCheck()
    {
        // A half day earns half the rate rounded down: 3 × 100001 + 50000.
        const QJsonObject l = line("fixed", {{"baseSalary", 100001}, {"paidAttendanceDays", 4},
                                             {"halfAttendanceDays", 1}});
        // expectedDailyWage works from baseSalary and the day counts, not from fixedSalary, which
        // stays 0 here.
        QCOMPARE(expectedDailyWage(l), Amount(350003));
        // A percentage line has no daily wage while fixedSalary is 0, gains one once fixedSalary
        // is non-zero, and an unknown scheme counts as having one even at zero.
        QVERIFY(!hasDailyWage(line("percentage")));
        QVERIFY(hasDailyWage(line("percentage", {{"fixedSalary", 1}})));
        QVERIFY(hasDailyWage(line("salary_v2")));
    }

    void periodTotalGoesBeyond64Bits()
    {
        QJsonArray lines;
        // 9007199254740991 is 2^53 − 1, the largest integer a double holds exactly. Two thousand
        // of them sum to 18014398509481982000, beyond the 64-bit signed limit of about 9.22 ×
        // 10^18, so the total must be summed in a wider type.
        for (int i = 0; i < 2000; ++i)
            lines << line("fixed", {{"net", 9007199254740991.0}});
        QCOMPARE(periodTotalText(lines), QStringLiteral("Rp18.014.398.509.481.982.000"));
        // Ordinary sums are grouped with dots: 1500000 + 250000 gives Rp1.750.000.
        QCOMPARE(periodTotalText({line("fixed", {{"net", 1500000}}), line("fixed", {{"net", 250000}})}),
                 QStringLiteral("Rp1.750.000"));
        // An empty array of lines totals Rp0, not an empty text.
        QCOMPARE(periodTotalText({}), QStringLiteral("Rp0"));
    }

    // lineReadable refuses a line when any amount is fractional, missing, beyond exact double
    // range (1e17 is above 2^53) or text. This also covers amounts nested in the days and kasbon
    // arrays.
    void faultyAmountsAreNotShown_data()
    {
        QTest::addColumn<QJsonObject>("input");
        QTest::addColumn<bool>("readable");
        QTest::newRow("whole line") << line("fixed") << true;
        QTest::newRow("fractional net") << line("fixed", {{"net", 10.5}}) << false;
        // The object carries only gross, so net is missing.
        QTest::newRow("net missing") << QJsonObject{{"gross", 0}} << false;
        QTest::newRow("unsafe bonus") << line("fixed", {{"bonus", 1e17}}) << false;
        QTest::newRow("fractional day amount")
            << line("fixed", {{"days", QJsonArray{QJsonObject{{"amount", 0.5}}}}}) << false;
        QTest::newRow("text kasbon amount")
            << line("fixed", {{"kasbon", QJsonArray{QJsonObject{{"amount", "5000"}}}}}) << false;
    }
    void faultyAmountsAreNotShown()
    {
        QFETCH(QJsonObject, input);
        QTEST(lineReadable(input), "readable");
    }

    void currentPeriodAndMonthLabels()
    {
        // Index 0 is a cancelled December, 1 a paid November, 2 a draft December.
        const QJsonArray periods{period(2026, 12, "cancelled"), period(2026, 11, "paid"),
                                 period(2026, 12, "draft")};
        // The cancelled December is skipped, so index 2 is found. A paid period still counts,
        // giving 1 for November. A month with only a cancelled period, or with no period, gives
        // −1.
        QCOMPARE(currentPeriodIndex(periods, "2026-12"), 2);
        QCOMPARE(currentPeriodIndex(periods, "2026-11"), 1);
        QCOMPARE(currentPeriodIndex({period(2026, 12, "cancelled")}, "2026-12"), -1);
        QCOMPARE(currentPeriodIndex(periods, "2025-12"), -1);
        // monthLabel always adds the year. shortMonthLabel drops it only when the year equals the
        // third argument.
        QCOMPARE(monthLabel(2026, 1), QStringLiteral("Januari 2026"));
        QCOMPARE(shortMonthLabel(2026, 8, 2026), QStringLiteral("Agustus"));
        QCOMPARE(shortMonthLabel(2025, 12, 2026), QStringLiteral("Desember 2025"));
    }

    void lineChoice()
    {
        // lineFor picks the line whose employeeId matches. An empty id picks the first line. An
        // unknown id or an empty array gives an empty object.
        const QJsonArray lines{line("fixed", {{"employeeId", "e-1"}}), line("fixed", {{"employeeId", "e-2"}})};
        QCOMPARE(lineFor(lines, "e-2").value("employeeId").toString(), QStringLiteral("e-2"));
        QCOMPARE(lineFor(lines, {}).value("employeeId").toString(), QStringLiteral("e-1"));
        QVERIFY(lineFor(lines, "e-9").isEmpty());
        QVERIFY(lineFor({}, {}).isEmpty());
    }

    // ---- day wages

    void dayChanges_data()
    {
        // custom is whether the day is already set by hand. auto_ picks DayMode::Auto and carries
        // a trailing underscore because auto is a keyword.
        QTest::addColumn<bool>("custom");
        QTest::addColumn<bool>("auto_");
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<QString>("expected");
        // Auto on a day that is not custom has nothing to undo. Auto on a custom day asks for a
        // clear whose body holds only the employee and the date.
        QTest::newRow("auto on an automatic day: nothing") << false << true << "100.000" << "none";
        QTest::newRow("auto on a custom day: clear")
            << true << true << "" << R"(clear {"employeeId":"e-1","localDate":"2026-11-03"})";
        // In custom mode, a blank or non-numeric amount gives no change at all, not an error.
        QTest::newRow("custom without amount: nothing") << false << false << "" << "none";
        QTest::newRow("custom with letters: nothing") << false << false << "abc" << "none";
        // "75.000" is read as grouped 75000, and the note "  lembur " is trimmed before saving.
        QTest::newRow("custom amount with note trimmed")
            << false << false << "75.000"
            << R"(save {"amount":75000,"employeeId":"e-1","localDate":"2026-11-03","note":"lembur"})";
        // Zero is a valid hand-set amount and is saved even on a day that is already custom.
        QTest::newRow("custom zero") << true << false << "0"
                                     << R"(save {"amount":0,"employeeId":"e-1","localDate":"2026-11-03","note":"lembur"})";
    }
    void dayChanges()
    {
        QFETCH(bool, custom);
        QFETCH(bool, auto_);
        QFETCH(QString, amountText);
        // The day's amount equals its autoAmount, 100000.
        const QJsonObject day{{"localDate", "2026-11-03"}, {"amount", 100000}, {"autoAmount", 100000},
                              {"custom", custom}};
        const DayChange change = dayChange(auto_ ? DayMode::Auto : DayMode::Custom, day, "e-1",
                                           amountText, "  lembur ");
        // QJsonObject keeps keys sorted, so the compact body prints them alphabetically, which is
        // why the expected strings list keys in that order.
        const QString kind = change.kind == DayChangeKind::None    ? "none"
                             : change.kind == DayChangeKind::Clear ? "clear"
                                                                   : "save";
        const QString got = change.kind == DayChangeKind::None
                                ? kind
                                : kind + u' ' + QString::fromUtf8(QJsonDocument(change.body).toJson(QJsonDocument::Compact));
        QTEST(got, "expected");
    }

    void shownDaysAndTones()
    {
        const QJsonArray days{
            QJsonObject{{"localDate", "2026-11-01"}, {"attendanceStatus", QJsonValue::Null}, {"amount", 0}},
            QJsonObject{{"localDate", "2026-11-02"}, {"attendanceStatus", "present"}, {"amount", 100000}},
            QJsonObject{{"localDate", "2026-11-03"}, {"attendanceStatus", QJsonValue::Null}, {"amount", 0},
                        {"custom", true}},
            QJsonObject{{"localDate", "2026-11-04"}, {"attendanceStatus", QJsonValue::Null}, {"amount", 5000}},
        };
        // With the flag set, every day is kept. Without it, only the first day goes: no status,
        // zero amount and no custom flag.
        QCOMPARE(shownDays(days, true).size(), 4);
        QStringList shown;
        for (const QJsonObject& day : shownDays(days, false))
            shown << day.value("localDate").toString();
        // The custom zero day and the day with an amount but no status both stay shown.
        QCOMPARE(shown, (QStringList{"2026-11-02", "2026-11-03", "2026-11-04"}));
        // No status reads as "Tidak absen". Known statuses get a label, an unknown one is shown as
        // it stands, and tones differ for half day, absent and leave.
        QCOMPARE(dayStatusText({}), QStringLiteral("Tidak absen"));
        QCOMPARE(dayStatusText("half_day"), QStringLiteral("Setengah hari"));
        QCOMPARE(dayStatusText("overtime"), QStringLiteral("overtime"));
        QCOMPARE(dayStatusTone("half_day"), QStringLiteral("warning"));
        QCOMPARE(dayStatusTone("absent"), QStringLiteral("danger"));
        QCOMPARE(dayStatusTone("leave"), QStringLiteral("neutral"));
    }

    // ---- bonuses

    void monthBonus_data()
    {
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("expected");
        // A blank amount becomes 0 and a note of spaces becomes null rather than an empty string.
        QTest::newRow("blank is 0, blank note null") << "" << "  " << R"({"amount":0,"note":null})";
        QTest::newRow("grouped amount, note trimmed") << "150.000" << " target " << R"({"amount":150000,"note":"target"})";
        QTest::newRow("letters") << "abc" << "" << "Besar bonus tidak valid.";
        // "1,5" is refused like letters, so month bonuses take whole amounts only.
        QTest::newRow("fraction") << "1,5" << "" << "Besar bonus tidak valid.";
    }
    void monthBonus()
    {
        QFETCH(QString, amountText);
        QFETCH(QString, note);
        const AmountRequest request = monthBonusRequest(amountText, note);
        // The error message is compared when the request failed, and otherwise the compact body.
        QTEST(request.error ? request.error->message
                            : QString::fromUtf8(QJsonDocument(request.body).toJson(QJsonDocument::Compact)),
              "expected");
    }

    void dayCountFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lowerBound");
        // −1 stands for a refused text, since value_or maps an empty optional to it.
        QTest::addColumn<int>("expected"); // -1: refused
        // Counts run from lowerBound to 31. Trailing spaces and leading zeros are accepted; signs,
        // three digits and blanks are refused.
        QTest::newRow("present 0") << "0" << 0 << 0;
        QTest::newRow("absent limit 0") << "0" << 1 << -1;
        QTest::newRow("32") << "32" << 0 << -1;
        QTest::newRow("31") << "31" << 1 << 31;
        QTest::newRow("trailing space") << "5 " << 1 << 5;
        QTest::newRow("leading zero") << "05" << 1 << 5;
        QTest::newRow("three digits") << "100" << 0 << -1;
        QTest::newRow("sign") << "-1" << 0 << -1;
        QTest::newRow("blank") << "" << 0 << -1;
    }
    void dayCountFields()
    {
        QFETCH(QString, text);
        QFETCH(int, lowerBound);
        QTEST(parseDayCount(text, lowerBound).value_or(-1), "expected");
    }

    void ruleSaving_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<QString>("absentLimit");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("expected");
        const QStringList present{"present", "late"};
        // A disabled rule saves with an empty amount as 0. minPresentDays 20 comes from
        // BonusForm's default, since the form here never sets it.
        QTest::newRow("off, empty amount saves 0")
            << false << "" << "5" << present
            << R"({"absentLimit":5,"absentStatuses":["absent"],"amount":0,"enabled":false,"minPresentDays":20,"presentStatuses":["present","late"]})";
        // An enabled rule needs an amount, an absent limit above 0 and at least one present
        // status.
        QTest::newRow("on, empty amount") << true << "" << "5" << present << "Isi besar bonus dulu.";
        QTest::newRow("bad amount") << true << "2x" << "5" << present << "Besar bonus tidak valid.";
        QTest::newRow("absent limit 0") << true << "200.000" << "0" << present << "Besar bonus tidak valid.";
        QTest::newRow("no present status") << true << "200.000" << "5" << QStringList{}
                                           << "Pilih minimal satu status masuk.";
        // Present statuses are saved in the order given, not sorted.
        QTest::newRow("on with amount")
            << true << "200.000" << "3" << QStringList{"late", "present"}
            << R"({"absentLimit":3,"absentStatuses":["absent"],"amount":200000,"enabled":true,"minPresentDays":20,"presentStatuses":["late","present"]})";
    }
    void ruleSaving()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, amountText);
        QFETCH(QString, absentLimit);
        QFETCH(QStringList, present);
        BonusForm form;
        form.enabled = enabled;
        form.amountText = amountText;
        form.absentLimitText = absentLimit;
        form.presentStatuses = present;
        // The absent group is fixed to "absent" so only the row's fields change between rows.
        form.absentStatuses = {"absent"};
        const AmountRequest request = ruleRequest(form);
        QTEST(request.error ? request.error->message
                            : QString::fromUtf8(QJsonDocument(request.body).toJson(QJsonDocument::Compact)),
              "expected");
    }

    void statusToggles()
    {
        // Amounts load as grouped text and minPresentDays as plain text, ready for the form's
        // fields.
        BonusForm form = bonusFormFrom(json(R"({"enabled":true,"amount":200000,"minPresentDays":22,
            "absentLimit":3,"presentStatuses":["present"],"absentStatuses":["absent","sick"]})"));
        QCOMPARE(form.amountText, QStringLiteral("200.000"));
        QCOMPARE(form.minPresentText, QStringLiteral("22"));
        // absent moves from the absent group to the present group.
        toggleStatus(form, StatusGroup::Present, "absent");
        QCOMPARE(form.presentStatuses, (QStringList{"present", "absent"}));
        QCOMPARE(form.absentStatuses, QStringList{"sick"});
        // Toggling it again removes it from the present group but does not put it back among
        // absent statuses.
        toggleStatus(form, StatusGroup::Present, "absent");
        QCOMPARE(form.presentStatuses, QStringList{"present"});
        QCOMPARE(form.absentStatuses, QStringList{"sick"});
        // A rule of amount 0 starts with an empty field; no rule keeps the defaults.
        QCOMPARE(bonusFormFrom(json(R"({"amount":0})")).amountText, QString());
        // An empty rule object gives a form equal to the default one, whose absent limit text is
        // "5".
        QCOMPARE(bonusFormFrom({}), BonusForm());
        QCOMPARE(BonusForm().absentLimitText, QStringLiteral("5"));
    }

    void employeeBonus_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A blank amount sends null, so the employee follows the rule. "0" sends 0, an explicit
        // bonus of nothing.
        QTest::newRow("cleared follows the rule") << " " << R"({"amount":null})";
        QTest::newRow("zero takes no bonus") << "0" << R"({"amount":0})";
        QTest::newRow("grouped") << "150.000" << R"({"amount":150000})";
        QTest::newRow("letters") << "abc" << "Besar bonus tidak valid.";
    }
    void employeeBonus()
    {
        QFETCH(QString, text);
        const AmountRequest request = employeeBonusRequest(text);
        QTEST(request.error ? request.error->message
                            : QString::fromUtf8(QJsonDocument(request.body).toJson(QJsonDocument::Compact)),
              "expected");
        // employeeBonusText reads back the same values: null to an empty field and 150000 to
        // "150.000". These checks run once per row, whatever the row holds.
        QCOMPARE(employeeBonusText(QJsonValue::Null), QString());
        QCOMPARE(employeeBonusText(0), QStringLiteral("0"));
        QCOMPARE(employeeBonusText(150000), QStringLiteral("150.000"));
    }

    // ---- pay settings

    void staffSchemes()
    {
        // payrollStaff drops e-2, whose countsAsStaff is false, and the inactive e-3. Employees
        // without countsAsStaff, like e-4 to e-8, are kept.
        const QJsonArray employees = QJsonDocument::fromJson(R"([
            {"id":"e-1","status":"active","countsAsStaff":true,
             "compensation":{"type":"fixed","baseSalary":100000}},
            {"id":"e-2","status":"active","countsAsStaff":false},
            {"id":"e-3","status":"inactive"},
            {"id":"e-4","status":"active","compensation":{"type":"percentage","employeeSharePercent":40,"jobRates":[]}},
            {"id":"e-5","status":"active","compensation":{"type":"percentage","jobRates":[{},{},{}]}},
            {"id":"e-6","status":"active","compensation":{"type":"hybrid","baseSalary":75000}},
            {"id":"e-7","status":"active","compensation":{"type":"weekly","baseSalary":0}},
            {"id":"e-8","status":"active","compensation":null}
        ])").array();
        QStringList got;
        for (const QJsonObject& e : payrollStaff(employees))
            got << e.value("id").toString() + u'=' + schemeSummary(e.value("compensation"));
        // A fixed or hybrid scheme shows its day rate. A percentage scheme shows its share percent
        // when it has one, otherwise the number of job rates. An unknown type is shown as it
        // stands, and a null compensation gives an empty summary.
        QCOMPARE(got, (QStringList{"e-1=Gaji harian · Rp100.000/hari", "e-4=Persentase · 40%",
                                   "e-5=Persentase · 3 jenis", "e-6=Campuran · Rp75.000/hari",
                                   "e-7=weekly · Rp0/hari", "e-8="}));
    }

    // ---- keys

    void keysAfterChanges()
    {
        // The period first, then the pay family and reports, then advances.
        QCOMPARE(keysAfterPeriodChange("p-1"),
                 (QList<QueryKey>{{"payroll", "p-1"}, {"payroll-periods"}, {"payroll-me"}, {"payroll"},
                                  {"reports"}, {"cash-advances"}}));
        // After a bonus change the bonus key comes first, followed by the whole payroll family.
        QCOMPARE(keysAfterBonusChange(), (QList<QueryKey>{{"payroll-bonus"}} + queries::payrollFamily()));
        // Path pieces are percent-encoded: "/" becomes %2F and a space %20. periodAddress encodes
        // the employee query the same way.
        QCOMPARE(lineQuery("p/1", "e 1").fetch.path,
                 QStringLiteral("/api/payroll/periods/p%2F1/employees/e%201"));
        QCOMPARE(monthBonusPath("p-1", "e-1"), QStringLiteral("/api/payroll/periods/p-1/bonus/e-1"));
        QCOMPARE(periodAddress("p-1", "e 1"), QStringLiteral("/payroll/p-1?employee=e%201"));
    }

    void routePrefetches_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<QList<QueryKey>>("expected");
        const QStringList payroll{"payroll"};
        // On /payroll, view_all and calculate both prefetch the periods list, while view_own
        // prefetches only the user's own pay.
        QTest::newRow("manager") << "/payroll" << QStringList{"payroll.view_all"} << payroll
                                 << QList<QueryKey>{{"payroll-periods"}};
        QTest::newRow("calculator") << "/payroll" << QStringList{"payroll.calculate"} << payroll
                                    << QList<QueryKey>{{"payroll-periods"}};
        QTest::newRow("employee") << "/payroll" << QStringList{"payroll.view_own"} << payroll
                                  << QList<QueryKey>{{"payroll-me"}};
        // A period page prefetches the period keyed by the id taken from the path, with no
        // permission needed.
        QTest::newRow("period") << "/payroll/p-7" << QStringList{} << payroll
                                << QList<QueryKey>{{"payroll", "p-7"}};
        QTest::newRow("bonus") << "/payroll/bonus" << QStringList{"settings.manage"} << payroll
                               << QList<QueryKey>{{"payroll-bonus"}};
        // The settings page prefetches jobs and employees for settings.manage. The settings module
        // alone, without the permission, prefetches nothing.
        QTest::newRow("settings, owner") << "/settings/payroll" << QStringList{"settings.manage"}
                                         << QStringList{"employees"}
                                         << QList<QueryKey>{{"jobs-settings"}, {"employees"}};
        QTest::newRow("settings, module only") << "/settings/payroll" << QStringList{}
                                               << QStringList{"settings"} << QList<QueryKey>{};
    }
    void routePrefetches()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, permissions);
        QFETCH(QStringList, modules);
        QFETCH(QList<QueryKey>, expected);
        const auto match = shell::matchRoute(path);
        // QVERIFY returns before the dereference below if the path matched no route.
        QVERIFY(match);
        shell::FeatureRegistry registry;
        // A fresh registry holds only the payroll feature, so every prefetch comes from it.
        registerPayroll(registry);
        QList<QueryKey> got;
        // Keys are collected in the registry's order, and QCOMPARE checks that order too.
        for (const QuerySpec& query : registry.prefetchesFor(userWith(permissions, modules), *match))
            got << query.key;
        QCOMPARE(got, expected);
    }
};

// Runs the tests under a QCoreApplication. The moc include is needed because the Q_OBJECT class
// lives in this source file.
QTEST_GUILESS_MAIN(TestPayrollRules)
#include "tst_payroll_rules.moc"
