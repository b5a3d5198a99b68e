// Reports over real HTTP against the demo organization: each kind's totals
// agree with the records the feature endpoints list, the filters narrow both
// alike, the weekly series adds up, and bad parameters, missing permissions
// and other organizations' ids are refused.
#include "service/store/calendar.h"
#include "tests/service/reports/pdf_reading.h"
#include "tests/service/service_fixture.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QtTest>
#include <set>

using nlohmann::json;
using namespace lumora::service;

namespace {

// The demo organization's zone. The tests' "today" is computed in it and must agree with the
// service's view of the day.
const std::string kZone = "Asia/Jakarta";

// Anything but a JSON string, including null or a missing member, becomes an empty QString. A
// mismatch then shows up as a failed comparison rather than an exception.
QString q(const json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// A missing key reads as 0, so a row may leave out fields that are zero.
qint64 n(const json& object, const char* key)
{
    return object.contains(key) ? object[key].get<qint64>() : 0;
}

// The shared demo service, with sign-ins and the demo's ids on demand.
class Desk
{
public:
    // The service is shared by every test in the run, so changes one test makes, such as paying
    // out an advance, are still there for the tests after it.
    ServiceFixture& f = sharedDemoService();

    const std::string& token(const std::string& email = demo::kOwner) { return f.token(email); }

    // The query is appended after "?" only when it is non-empty. The owner signs in by default.
    HttpAnswer report(const std::string& kind, const std::string& query = "",
                      const std::string& email = demo::kOwner)
    {
        return f.get("/api/reports/" + kind + (query.empty() ? "" : "?" + query), token(email));
    }

    // On any status other than 200 it throws with the service's raw answer, which ends the test
    // with that text. Otherwise it returns the answer's "report" member.
    json reportOk(const std::string& kind, const std::string& query = "")
    {
        const HttpAnswer answer = report(kind, query);
        if (answer.status != 200)
            throw std::runtime_error(kind + "?" + query + ": " + answer.raw);
        return answer.body["report"];
    }

    // The date comes from the fixture's clock, not the wall clock. lastMonth takes the first of
    // this month, steps back one day and keeps the YYYY-MM part of the result.
    std::string today() { return localDate(kZone, f.clock.nowMs()); }
    // The month before today's: one the demo data fills from start to end.
    std::string lastMonth() { return addDays(today().substr(0, 8) + "01", -1).substr(0, 7); }

    // The list is fetched once and cached; null means not fetched yet. The same answer also
    // carries the branches and roles that branchId and roleId search.
    const json& employees()
    {
        if (m_employees.is_null())
            m_employees = f.get("/api/employees", token()).body;
        return m_employees;
    }
    // A missing demo record throws, so a changed demo data set fails with a clear message instead
    // of an empty id.
    std::string employeeId(const std::string& email)
    {
        for (const auto& e : employees()["employees"])
            if (e.value("email", "") == email)
                return e["id"].get<std::string>();
        throw std::runtime_error("no employee " + email);
    }
    std::string branchId(const std::string& name)
    {
        for (const auto& e : employees()["branches"])
            if (e["name"] == name)
                return e["id"].get<std::string>();
        throw std::runtime_error("no branch " + name);
    }
    // Not cached, because payroll periods can change between tests.
    json periods() { return f.get("/api/payroll/periods", token()).body["periods"]; }

    std::string roleId(const std::string& name)
    {
        for (const auto& e : employees()["roles"])
            if (e["name"] == name)
                return e["id"].get<std::string>();
        throw std::runtime_error("no role " + name);
    }

    // "{employee:budi}" style placeholders in a table row, written out.
    std::string expand(QString text)
    {
        // Every lookup runs even when its placeholder is absent. Any missing demo employee, branch
        // or role therefore throws on every call.
        text.replace("{budi}", QString::fromStdString(employeeId(demo::kBudi)));
        text.replace("{kasir}", QString::fromStdString(employeeId(demo::kCashier)));
        text.replace("{east}", QString::fromStdString(branchId("Cabang Timur")));
        text.replace("{kasirRole}", QString::fromStdString(roleId("Kasir")));
        text.replace("{month}", QString::fromStdString(lastMonth()));
        return text.toStdString();
    }

private:
    // Null until employees() is first called.
    json m_employees;
};

// Created in initTestCase and deleted in cleanupTestCase, so it is valid only inside the test
// slots.
Desk* desk = nullptr;

// Every per-employee row adds up to the totals for the additive fields.
void rowsAddUpToTotals(const json& report, const std::vector<const char*>& keys)
{
    // A row without the key adds 0. Only additive fields make sense here.
    for (const char* key : keys) {
        qint64 sum = 0;
        for (const auto& e : report["employees"])
            sum += n(e, key);
        QCOMPARE(sum, n(report["totals"], key));
    }
}

// Inserts dots every three digits from the right. For 1250000, the seven digits get a dot at 4 and
// then at 1, giving "1.250.000". A negative amount gets "-Rp". This mirrors the format the PDF
// prints.
QString rupiah(qint64 amount)
{
    QString digits = QString::number(qAbs(amount));
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, '.');
    return (amount < 0 ? "-Rp" : "Rp") + digits;
}

// Parses an ISO timestamp with milliseconds into epoch milliseconds, for comparison with
// instantOf.
std::int64_t instantOfIso(const json& text)
{
    return QDateTime::fromString(q(text), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

} // namespace

class ReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { desk = new Desk; }
    void cleanupTestCase() { delete desk; }

    // Placeholders in each filter are expanded at run time, and the same text goes to both
    // endpoints.
    void transactionsAgreeWithTheTill_data()
    {
        QTest::addColumn<QString>("filter"); // sent to both endpoints
        QTest::newRow("whole month") << "";
        QTest::newRow("one branch") << "branchId={east}";
        QTest::newRow("one payment type") << "paymentType=deposit";
    }
    void transactionsAgreeWithTheTill()
    {
        QFETCH(QString, filter);
        const std::string month = desk->lastMonth();
        // The report takes a period, while the list takes dates. Both cover the whole of last
        // month, which ends the day before the first of this month.
        const std::string range = "from=" + month + "-01&to=" + addDays(desk->today().substr(0, 8) + "01", -1);
        const std::string extra = filter.isEmpty() ? "" : "&" + desk->expand(filter);
        const json report = desk->reportOk("transactions", "period=" + month + extra);
        // Only the summary is read, so one listed row is enough.
        const json summary =
            desk->f.get("/api/transactions?" + range + extra + "&limit=1", desk->token()).body["summary"];
        // A non-zero count keeps the comparisons below from passing on empty data.
        QVERIFY(n(summary, "count") > 0);
        for (const char* key : {"count", "cashTotal", "nonCashTotal", "depositTotal"})
            QCOMPARE(n(report["totals"], key), n(summary, key));
        // Store sales are the cash, non-cash and deposit totals added together.
        QCOMPARE(n(report["totals"], "storeSales"),
                 n(summary, "cashTotal") + n(summary, "nonCashTotal") + n(summary, "depositTotal"));
        rowsAddUpToTotals(report, {"count", "cashTotal", "nonCashTotal", "depositTotal"});
    }

    // Rebuilds the weekly buckets from the raw list. Only posted transactions count, and each one
    // goes to M((day + 6) / 7) of its local date; day 22, for example, gives 28 / 7 = 4, that is
    // M4.
    void weeksAddUpTheMonthsTransactions()
    {
        const std::string month = desk->lastMonth();
        const std::string last = addDays(desk->today().substr(0, 8) + "01", -1);
        const json report = desk->reportOk("transactions", "period=" + month);
        const json list = desk->f.get("/api/transactions?from=" + month + "-01&to=" + last + "&limit=500",
                                      desk->token()).body["transactions"];
        // Fewer than 500 rows shows that the limit did not cut the list short.
        QVERIFY(list.size() < 500);
        std::map<QString, qint64> weeks;
        for (const auto& t : list) {
            if (t["status"] == "posted")
                weeks["M" + QString::number((q(t["localDate"]).right(2).toInt() + 6) / 7)] += t["amount"].get<qint64>();
        }
        // The week count comes from the month's last day: day 30 gives 36 / 7 = 5 weeks, day 28
        // gives 34 / 7 = 4.
        const int weekCount = (std::stoi(last.substr(8, 2)) + 6) / 7;
        QCOMPARE(int(report["series"].size()), weekCount);
        qint64 sum = 0;
        for (int i = 0; i < weekCount; ++i) {
            const json& w = report["series"][i];
            QCOMPARE(q(w["label"]), "M" + QString::number(i + 1));
            QCOMPARE(w["total"].get<qint64>(), weeks["M" + QString::number(i + 1)]);
            sum += w["total"].get<qint64>();
        }
        // The weeks together equal the month's store sales.
        QCOMPARE(sum, n(report["totals"], "storeSales"));
        // Only the transactions report carries a series.
        QVERIFY(!desk->reportOk("kasbon").contains("series"));
    }

    void attendanceAgreesWithTheRecords_data()
    {
        QTest::addColumn<QString>("filter"); // `status` on the records is `attendanceStatus` here
        QTest::newRow("whole range") << "";
        QTest::newRow("one employee") << "employeeId={budi}";
        QTest::newRow("one branch") << "branchId={east}";
        QTest::newRow("one status") << "status=late";
    }
    void attendanceAgreesWithTheRecords()
    {
        QFETCH(QString, filter);
        // The demo's four weeks reach back into last month.
        const std::string range = "from=" + addDays(desk->today(), -40) + "&to=" + desk->today();
        const std::string extra = filter.isEmpty() ? "" : "&" + desk->expand(filter);
        std::string reportExtra = extra;
        // The records endpoint takes `status`, while the report takes `attendanceStatus`.
        // substr(8) drops the eight characters of "&status=" and keeps the value.
        if (filter.startsWith("status="))
            reportExtra = "&attendanceStatus=" + extra.substr(8);
        const json report = desk->reportOk("attendance", range + reportExtra);
        const json counts =
            desk->f.get("/api/attendance/records?" + range + extra + "&limit=1", desk->token()).body["counts"];
        QVERIFY(n(counts, "total") > 0);
        const json& totals = report["totals"];
        for (const char* key : {"present", "late", "halfDay", "absent", "total"})
            QCOMPARE(n(totals, key), n(counts, key));
        // "other" is whatever the total holds beyond the four named statuses.
        QCOMPARE(n(totals, "other"), n(counts, "total") - n(counts, "present") - n(counts, "late") -
                                         n(counts, "halfDay") - n(counts, "absent"));
        rowsAddUpToTotals(report, {"present", "late", "halfDay", "absent", "other", "total", "scoreSum",
                                   "mealEligible", "workingMinutes", "missingCheckouts"});
        const qint64 came = n(totals, "present") + n(totals, "late") + n(totals, "halfDay");
        // Present, late and half-day count as having come in. The share is rounded half up in
        // integers: came 1 of total 8 gives (200 + 8) / 16 = 13. The check above that the total is
        // non-zero keeps this from dividing by zero.
        QCOMPARE(n(totals, "presentPercent"), (came * 200 + n(totals, "total")) / (n(totals, "total") * 2));
        if (filter.startsWith("employeeId")) {
            QCOMPARE(int(report["employees"].size()), 1);
            QCOMPARE(q(report["employees"][0]["displayName"]), QString("Budi Santoso"));
        }
    }

    // The disbursement and payment made here stay in the shared service for the rest of the run.
    void kasbonAgreesWithTheAdvancesAndTheirLedger()
    {
        // Pay day settled the demo's advances: pay out the approved one and
        // take a part back, so something is owed and repaid in the range.
        const json approved = desk->f.get("/api/cash-advances?status=approved", desk->token()).body["advances"];
        QVERIFY(!approved.empty());
        const std::string advance = approved[0]["id"].get<std::string>();
        QCOMPARE(desk->f.post("/api/cash-advances/" + advance + "/disburse", json::object(), desk->token()).status, 200);
        QCOMPARE(desk->f.post("/api/cash-advances/" + advance + "/payments", {{"amount", 1000}}, desk->token()).status,
                 200);

        const std::string from = addDays(desk->today(), -60);
        const json report = desk->reportOk("kasbon", "from=" + from + "&to=" + desk->today());
        const json list = desk->f.get("/api/cash-advances?limit=500", desk->token()).body;

        // What is owed today is what the advances still have remaining.
        qint64 remaining = 0;
        std::map<std::string, qint64> byType;
        // Local midnight of the range's first day, as an instant. Only ledger entries from then on
        // are added up by type.
        const std::int64_t start = instantOf(kZone, from, 0);
        for (const auto& a : list["advances"]) {
            remaining += a["remainingAmount"].get<qint64>();
            // One detail request per advance, because only the detail carries the ledger.
            const json detail = desk->f.get("/api/cash-advances/" + a["id"].get<std::string>(), desk->token())
                                    .body["advance"];
            for (const auto& entry : detail["ledger"])
                if (instantOfIso(entry["createdAt"]) >= start)
                    byType[entry["type"].get<std::string>()] += entry["amount"].get<qint64>();
        }
        const json& totals = report["totals"];
        QVERIFY(remaining > 0);
        QCOMPARE(n(totals, "outstanding"), remaining);
        // The list's own outstanding total must agree as well.
        QCOMPARE(n(totals, "outstanding"), n(list, "outstandingTotal"));
        QVERIFY(byType["advance_disbursement"] > 0);
        QCOMPARE(n(totals, "disbursements"), byType["advance_disbursement"]);
        QCOMPARE(n(totals, "manualPayments"), byType["manual_payment"]);
        QCOMPARE(n(totals, "payrollDeductions"), byType["payroll_deduction"]);
        rowsAddUpToTotals(report, {"outstanding", "disbursements", "manualPayments", "payrollDeductions"});

        // A range that ended before any advance was paid out owes nothing.
        const json before = desk->reportOk("kasbon", "from=" + addDays(desk->today(), -400) + "&to=" +
                                                         addDays(desk->today(), -100));
        QCOMPARE(n(before["totals"], "outstanding"), qint64(0));
        QCOMPARE(before["employees"].size(), std::size_t(0));
    }

    void jobsAgreeWithTheJobs_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("counted jobs") << "";
        QTest::newRow("one employee") << "employeeId={budi}";
        QTest::newRow("asked status") << "status=in_progress";
    }
    void jobsAgreeWithTheJobs()
    {
        QFETCH(QString, filter);
        const std::string range = "from=" + addDays(desk->today(), -40) + "&to=" + desk->today();
        const std::string extra = filter.isEmpty() ? "" : "&" + desk->expand(filter);
        // The report takes `jobStatus` where the list takes `status`. substr(8) drops "&status=".
        const std::string reportExtra = filter.startsWith("status=") ? "&jobStatus=" + extra.substr(8) : extra;
        const json report = desk->reportOk("jobs", range + reportExtra);
        const json list = desk->f.get("/api/jobs?" + range + extra + "&limit=500", desk->token()).body["jobs"];
        QVERIFY(list.size() < 500);

        // Without a status only accepted and completed jobs count; for one
        // employee only his part of each job.
        const std::string budi = desk->employeeId(demo::kBudi);
        qint64 count = 0, revenue = 0, employeeShare = 0, companyShare = 0;
        // Without a filter, only accepted and completed jobs count. With a status filter, every
        // listed job counts, since the list is already narrowed. For one employee, each assignment
        // of theirs on an accepted or completed job counts once, and the company's part is the
        // allocation less the employee's share.
        for (const auto& job : list) {
            if (filter.isEmpty() && job["status"] != "accepted" && job["status"] != "completed")
                continue;
            if (filter.startsWith("employeeId")) {
                if (job["status"] != "accepted" && job["status"] != "completed")
                    continue;
                for (const auto& a : job["assignments"])
                    if (a["employeeId"] == budi) {
                        ++count;
                        revenue += a["allocatedAmount"].get<qint64>();
                        employeeShare += a["employeeShareAmount"].get<qint64>();
                        companyShare += a["allocatedAmount"].get<qint64>() - a["employeeShareAmount"].get<qint64>();
                    }
                continue;
            }
            ++count;
            revenue += job["grossLaborAmount"].get<qint64>();
            employeeShare += job["employeeShareAmount"].get<qint64>();
            companyShare += job["companyShareAmount"].get<qint64>();
        }
        QVERIFY(count > 0);
        const json& totals = report["totals"];
        QCOMPARE(n(totals, "jobCount"), count);
        QCOMPARE(n(totals, "jobRevenue"), revenue);
        QCOMPARE(n(totals, "employeeShare"), employeeShare);
        QCOMPARE(n(totals, "companyShare"), companyShare);
        // Rows carry allocatedAmount rather than jobRevenue, so revenue is checked against the sum
        // of allocations instead.
        rowsAddUpToTotals(report, {"employeeShare", "companyShare"});
        qint64 allocated = 0;
        for (const auto& e : report["employees"])
            allocated += n(e, "allocatedAmount");
        QCOMPARE(allocated, n(totals, "jobRevenue"));
    }

    void payrollAgreesWithThePayLines_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("paid month (frozen lines)") << "last";
        QTest::newRow("running month (computed lines)") << "this";
    }
    // Last month's period is paid, so its pay lines are frozen. This month's period is still
    // running, so its lines are computed.
    void payrollAgreesWithThePayLines()
    {
        QFETCH(QString, which);
        const std::string month = which == "last" ? desk->lastMonth() : desk->today().substr(0, 7);
        const json report = desk->reportOk("payroll", "period=" + month);
        std::string periodId;
        for (const auto& p : desk->periods())
            if (p["period"] == month)
                periodId = p["id"].get<std::string>();
        QVERIFY(!periodId.empty());
        const json period = desk->f.get("/api/payroll/periods/" + periodId + "?include=items", desk->token()).body["period"];
        // Confirms that each row meets its precondition before the figures are compared.
        QCOMPARE(q(period["status"]) == "paid", which == "last");

        std::map<std::string, qint64> sums;
        for (const auto& line : period["payrolls"]) {
            sums["gross"] += n(line, "gross");
            sums["net"] += n(line, "net");
            sums["commission"] += n(line, "jobEmployeeShare");
            sums["mealAllowance"] += n(line, "mealAllowance");
            // The report's bonus combines two line fields, and so do its other deductions.
            sums["bonus"] += n(line, "bonus") + n(line, "transactionBonus");
            sums["kasbonDeduction"] += n(line, "kasbonDeduction");
            sums["otherDeductions"] += n(line, "otherDeduction") + n(line, "attendanceDeduction");
        }
        QVERIFY(sums["net"] > 0);
        QCOMPARE(n(report["totals"], "net"), n(period, "netTotal"));
        for (const auto& [key, value] : sums)
            QCOMPARE(n(report["totals"], key.c_str()), value);
        // A single month spans exactly one payroll period, with one report row per pay line.
        QCOMPARE(n(report["totals"], "periodCount"), qint64(1));
        QCOMPARE(report["employees"].size(), period["payrolls"].size());
        rowsAddUpToTotals(report, {"gross", "net", "commission", "mealAllowance", "bonus", "kasbonDeduction",
                                   "otherDeductions"});
        // Only the paid month holds kasbon deductions.
        if (which == "last")
            QVERIFY(sums["kasbonDeduction"] > 0);
    }

    void operationalIsMoneyInLessMoneyOut()
    {
        // The demo paid last month's pay today, so this month carries it.
        const std::string month = "period=" + desk->today().substr(0, 7);
        const json op = desk->reportOk("operational", month);
        const json& t = op["totals"];
        // The operational report has totals only, no employee rows.
        QCOMPARE(op["employees"].size(), std::size_t(0));
        const json jobs = desk->reportOk("jobs", month)["totals"];
        const json till = desk->reportOk("transactions", month)["totals"];
        const json kasbon = desk->reportOk("kasbon", month)["totals"];
        std::string lastPeriod;
        for (const auto& p : desk->periods())
            if (p["period"] == desk->lastMonth())
                lastPeriod = p["id"].get<std::string>();
        const qint64 paid =
            n(desk->f.get("/api/payroll/periods/" + lastPeriod + "?include=items", desk->token()).body["period"], "netTotal");
        QVERIFY(paid > 0);
        QCOMPARE(n(t, "jobRevenue"), n(jobs, "jobRevenue"));
        QCOMPARE(n(t, "storeSales"), n(till, "storeSales"));
        QCOMPARE(n(t, "outstandingKasbon"), n(kasbon, "outstanding"));
        QCOMPARE(n(t, "manualKasbonPayments"), n(kasbon, "manualPayments"));
        QCOMPARE(n(t, "netSalaryPaid"), paid);
        // Expenses are the net pay handed out plus the kasbon paid out.
        QCOMPARE(n(t, "expenses"), paid + n(kasbon, "disbursements"));
        // Result is all money in less expenses.
        QCOMPARE(n(t, "result"),
                 n(t, "jobRevenue") + n(t, "storeSales") + n(t, "manualKasbonPayments") - n(t, "expenses"));
        // Last month's pay was not paid last month.
        QCOMPARE(n(desk->reportOk("operational", "period=" + desk->lastMonth())["totals"], "netSalaryPaid"), qint64(0));
    }

    void exportedPdfShowsTheSameFigures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("transactions") << "transactions" << "Laporan Transaksi";
        QTest::newRow("attendance") << "attendance" << "Laporan Absensi";
        QTest::newRow("jobs") << "jobs" << "Laporan Pekerjaan";
        QTest::newRow("kasbon") << "kasbon" << "Laporan Kasbon";
        QTest::newRow("payroll") << "payroll" << "Laporan Gaji";
        QTest::newRow("operational") << "operational" << "Laporan Operasional";
    }
    void exportedPdfShowsTheSameFigures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        const std::string month = desk->lastMonth();
        const json report = desk->reportOk(kind.toStdString(), "period=" + month);
        const HttpAnswer pdf = desk->f.get("/api/reports/" + kind.toStdString() + "/export?format=pdf&period=" + month,
                                           desk->token());
        QCOMPARE(pdf.status, 200);
        QCOMPARE(pdf.header("Content-Type"), QString("application/pdf"));
        // The file name uses the report's own resolved from and to dates.
        QCOMPARE(pdf.header("Content-Disposition"),
                 QString("attachment; filename=\"laporan-%1-%2-%3.pdf\"")
                     .arg(kind, q(report["from"]), q(report["to"])));
        const QStringList pages = pdfPages(pdf.raw);
        QVERIFY(!pages.isEmpty());
        const QString text = pages.join('\n');
        QVERIFY(text.contains(title));
        QVERIFY(text.contains("Bengkel Maju"));
        // "Halaman 1 dari N" must name the page count pdftotext actually found.
        QVERIFY(text.contains(QString("Halaman 1 dari %1").arg(pages.size())));
        QVERIFY(text.contains("Dibuat: "));

        // Every total of the answer is printed on its labelled line.
        const std::map<std::string, QString> labels = {
            {"present", "Hadir"}, {"late", "Telat"}, {"absent", "Alpa"}, {"total", "Jumlah"},
            {"jobCount", "Jumlah pekerjaan"}, {"employeeShare", "Bagian karyawan"},
            {"companyShare", "Bagian perusahaan"}, {"disbursements", "Pencairan"},
            {"manualPayments", "Pelunasan manual"}, {"payrollDeductions", "Potong gaji"}, {"cashTotal", "Tunai"}, {"nonCashTotal", "Non-tunai"},
            {"depositTotal", "Panjar"}, {"count", "Transaksi"}, {"periodCount", "Periode"},
            {"gross", "Gaji kotor"}, {"commission", "Komisi"}, {"bonus", "Bonus"},
            {"kasbonDeduction", "Potongan kasbon"}, {"otherDeductions", "Potongan lain"},
            {"jobRevenue", "Omzet pekerjaan"}, {"expenses", "Beban"}, {"netSalaryPaid", "Gaji netto dibayar"},
            {"outstandingKasbon", "Sisa kasbon"}, {"manualKasbonPayments", "Pelunasan kasbon manual"},
            {"storeSales", "Pendapatan"}};
        // Keys in this set print as rupiah amounts; every other key prints as a bare number.
        const std::set<std::string> money = {"employeeShare", "companyShare", "disbursements", "manualPayments",
                                             "payrollDeductions", "cashTotal", "nonCashTotal", "depositTotal",
                                             "gross", "commission", "bonus", "kasbonDeduction",
                                             "otherDeductions", "jobRevenue", "expenses", "netSalaryPaid",
                                             "outstandingKasbon", "manualKasbonPayments", "storeSales"};
        // The headline stands apart, in large figures.
        const std::map<QString, std::pair<const char*, bool>> headline = {
            {"transactions", {"storeSales", true}}, {"attendance", {"present", false}},
            {"jobs", {"jobRevenue", true}}, {"kasbon", {"outstanding", true}},
            {"payroll", {"net", true}}, {"operational", {"result", true}}};
        int checked = 0;
        // Every labelled total that this kind's answer carries, other than the headline, must
        // stand alone on a line: label, spaces, value. For example, cashTotal 250000 must appear
        // as a line like "Tunai   Rp250.000".
        for (const auto& [key, label] : labels) {
            if (!report["totals"].contains(key) || key == headline.at(kind).first)
                continue;
            const qint64 value = n(report["totals"], key.c_str());
            const QString shown = money.count(key) ? rupiah(value) : QString::number(value);
            const QRegularExpression line("^\\s*" + QRegularExpression::escape(label) + "\\s+" +
                                          QRegularExpression::escape(shown) + "\\s*$",
                                          QRegularExpression::MultilineOption);
            QVERIFY2(text.contains(line), qPrintable(label + " " + shown + "\n" + text));
            ++checked;
        }
        // At least three checked lines, so a kind whose keys match no label cannot pass by
        // default.
        QVERIFY(checked >= 3);
        // The headline figure, and every employee's row.
        const auto [key, isMoney] = headline.at(kind);
        const qint64 lead = n(report["totals"], key);
        // The headline may sit anywhere in the text.
        QVERIFY(text.contains(isMoney ? rupiah(lead) : QString::number(lead)));
        for (const auto& e : report["employees"])
            QVERIFY2(text.contains(q(e["displayName"])), qPrintable(q(e["displayName"])));
    }

    void exportRefusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString owner = QString::fromStdString(demo::kOwner);
        QTest::newRow("no format") << "kasbon/export" << owner << 400 << "Format ekspor tidak dikenal. Gunakan pdf.";
        QTest::newRow("csv") << "kasbon/export?format=csv" << owner << 400 << "Format ekspor tidak dikenal. Gunakan pdf.";
        QTest::newRow("bad period") << "kasbon/export?format=pdf&period=2024-1" << owner << 400
                                    << "Periode harus berbentuk YYYY-MM.";
        QTest::newRow("unknown kind") << "salah/export?format=pdf" << owner << 404 << "Jenis laporan tidak dikenal.";
        // The supervisor is given view rights for this test only, so a 403 on export shows that
        // export needs its own permission.
        QTest::newRow("viewer without export") << "kasbon/export?format=pdf"
                                               << QString::fromStdString(demo::kSupervisor) << 403 << "";
        QTest::newRow("mechanic") << "kasbon/export?format=pdf" << QString::fromStdString(demo::kBudi) << 403 << "";
    }
    void exportRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QString, email);
        QFETCH(int, status);
        QFETCH(QString, message);
        // For this test the supervisor's role may read reports but not export them.
        auto grant = [&](const char* sql) {
            auto db = desk->f.service().database().lock();
            db->exec(std::string(sql) + " (SELECT id FROM roles WHERE name = 'Supervisor' AND organization_id ="
                                        " (SELECT id FROM organizations WHERE name = 'Bengkel Maju'))");
        };
        grant("INSERT INTO role_permissions (role_id, permission) SELECT id, 'report.view' FROM roles WHERE id IN");
        // Recorded while the grant holds, and checked only after it is revoked.
        const int viewing = desk->report("kasbon", "", email.toStdString()).status;
        const HttpAnswer answer = desk->f.get("/api/reports/" + path.toStdString(), desk->token(email.toStdString()));
        // Revoked before any QCOMPARE, because a failing comparison leaves the slot and would
        // otherwise leave the grant in place for later tests.
        grant("DELETE FROM role_permissions WHERE permission = 'report.view' AND role_id IN");
        QCOMPARE(answer.status, status);
        if (!message.isEmpty())
            QCOMPARE(answer.text(json::json_pointer("/error/message")), message);
        if (email.toStdString() == demo::kSupervisor)
            QCOMPARE(viewing, 200);
    }

    void filtersNarrowTheEmployees()
    {
        // The cashier's own transactions are exactly his row of the whole report.
        const std::string month = "period=" + desk->lastMonth();
        const json whole = desk->reportOk("transactions", month);
        const json mine = desk->reportOk("transactions", month + "&" + desk->expand("employeeId={kasir}"));
        QCOMPARE(mine["employees"].size(), std::size_t(1));
        // The cashier's filtered totals equal his own row of the unfiltered report.
        for (const auto& row : whole["employees"])
            if (row["employeeId"] == mine["employees"][0]["employeeId"])
                for (const char* key : {"count", "cashTotal", "nonCashTotal", "depositTotal"})
                    QCOMPARE(n(mine["totals"], key), n(row, key));

        // By role: the east desk is kept by a mechanic, so only the cashier remains.
        QVERIFY(whole["employees"].size() >= 2);
        const json role = desk->reportOk("transactions", month + "&" + desk->expand("roleId={kasirRole}"));
        QCOMPARE(role["employees"].size(), std::size_t(1));
        QCOMPARE(role["employees"][0]["employeeId"], mine["employees"][0]["employeeId"]);
    }

    void answersTheRangeAndToday()
    {
        // With no parameters, the report covers this month from its first day, and it echoes the
        // service's today.
        const json current = desk->reportOk("attendance");
        QCOMPARE(q(current["kind"]), QString("attendance"));
        QCOMPARE(q(current["today"]), QString::fromStdString(desk->today()));
        QCOMPARE(q(current["from"]), QString::fromStdString(desk->today().substr(0, 8) + "01"));
        const json february = desk->reportOk("jobs", "period=2024-02");
        QCOMPARE(q(february["from"]), QString("2024-02-01"));
        // A leap February ends on day 29.
        QCOMPARE(q(february["to"]), QString("2024-02-29"));
        for (const auto& e : current["employees"]) {
            QVERIFY(e["employeeId"].is_string());
            QVERIFY(e["displayName"].is_string());
        }
    }

    void badParametersAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown kind") << "salah" << 404 << "Jenis laporan tidak dikenal.";
        QTest::newRow("month 13") << "kasbon?period=2024-13" << 400 << "Periode harus berbentuk YYYY-MM.";
        QTest::newRow("short period") << "kasbon?period=24-05" << 400 << "Periode harus berbentuk YYYY-MM.";
        QTest::newRow("no such day") << "kasbon?from=2023-02-29&to=2023-03-01" << 400
                                     << "Tanggal harus berbentuk YYYY-MM-DD.";
        QTest::newRow("from without to") << "kasbon?from=2024-05-01" << 400 << "Isi tanggal awal dan tanggal akhir.";
        QTest::newRow("period and range") << "kasbon?period=2024-05&from=2024-05-01&to=2024-05-31" << 400
                                          << "Pilih periode atau rentang tanggal, tidak keduanya.";
        QTest::newRow("from after to") << "kasbon?from=2024-05-10&to=2024-05-09" << 400
                                       << "Tanggal awal tidak boleh setelah tanggal akhir.";
        // One day past twelve months is refused, while exactly twelve months is accepted. A range
        // that starts on a leap day may end on the last day of February in the next year.
        QTest::newRow("twelve months and a day") << "kasbon?from=2023-06-01&to=2024-06-01" << 400
                                                 << "Rentang laporan paling lama 12 bulan.";
        QTest::newRow("twelve months") << "kasbon?from=2023-06-01&to=2024-05-31" << 200 << "";
        QTest::newRow("from a leap day") << "kasbon?from=2024-02-29&to=2025-02-28" << 200 << "";
        QTest::newRow("job status") << "jobs?jobStatus=selesai" << 400 << "Status pekerjaan tidak dikenal.";
        QTest::newRow("attendance status") << "attendance?attendanceStatus=hadir" << 400 << "Status absen tidak dikenal.";
        QTest::newRow("payment type") << "transactions?paymentType=qris" << 400 << "Jenis pembayaran tidak dikenal.";
        QTest::newRow("unknown employee") << "attendance?employeeId=tidak-ada" << 404 << "Karyawan tidak ditemukan.";
        QTest::newRow("unknown branch") << "attendance?branchId=tidak-ada" << 404 << "Cabang tidak ditemukan.";
        QTest::newRow("unknown role") << "attendance?roleId=tidak-ada" << 404 << "Peran tidak ditemukan.";
    }
    void badParametersAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, message);
        const HttpAnswer answer = desk->f.get("/api/reports/" + path.toStdString(), desk->token());
        QCOMPARE(answer.status, status);
        if (!message.isEmpty())
            QCOMPARE(answer.text(json::json_pointer("/error/message")), message);
    }

    void onlyReportViewersRead_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("status");
        QTest::newRow("owner") << QString::fromStdString(demo::kOwner) << 200;
        QTest::newRow("supervisor") << QString::fromStdString(demo::kSupervisor) << 403;
        QTest::newRow("cashier") << QString::fromStdString(demo::kCashier) << 403;
        QTest::newRow("mechanic") << QString::fromStdString(demo::kBudi) << 403;
    }
    void onlyReportViewersRead()
    {
        QFETCH(QString, email);
        QFETCH(int, status);
        QCOMPARE(desk->report("transactions", "", email.toStdString()).status, status);
        // The permission is checked before the kind or the parameters.
        QCOMPARE(desk->report("salah", "period=x", email.toStdString()).status, status == 200 ? 404 : 403);
        // With no token at all, the answer is 401.
        QCOMPARE(desk->f.get("/api/reports/kasbon").status, 401);
    }

    void otherOrganizationsGetNoneOfTheData()
    {
        // A new user with a fresh organization of their own.
        const std::string wati = desk->f.signUp("Wati Susanti", "wati.laporan@contoh.id");
        QCOMPARE(desk->f.post("/api/organizations", {{"name", "Salon Wati"}, {"timezone", "Asia/Jakarta"}}, wati).status,
                 201);
        // Every kind answers, but with no rows and all totals zero.
        for (const char* kind : {"transactions", "attendance", "kasbon", "jobs", "payroll", "operational"}) {
            const HttpAnswer own = desk->f.get(std::string("/api/reports/") + kind + "?period=" + desk->lastMonth(), wati);
            QCOMPARE(own.status, 200);
            QCOMPARE(own.body["report"]["employees"].size(), std::size_t(0));
            for (const auto& [key, value] : own.body["report"]["totals"].items())
                QCOMPARE(value.get<qint64>(), qint64(0));
        }
        // Naming the demo's employee or branch finds nothing of theirs.
        QCOMPARE(desk->f.get("/api/reports/attendance?" + desk->expand("employeeId={budi}"), wati).status, 404);
        QCOMPARE(desk->f.get("/api/reports/transactions?" + desk->expand("branchId={east}"), wati).status, 404);
        QCOMPARE(desk->f.get("/api/reports/kasbon?" + desk->expand("roleId={kasirRole}"), wati).status, 404);
    }
};

QTEST_GUILESS_MAIN(ReportsTest)
#include "tst_reports.moc"
