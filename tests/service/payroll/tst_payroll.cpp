/*
 * Runs the payroll HTTP endpoints end to end against a service seeded with demo data through
 * `ServiceFixture`. `Pay` wraps the calls the tests repeat, such as tokens, looking up a period by
 * month key, reading a line or an advance, disbursing an advance and setting a day's amount. The
 * tests check several things: the demo's paid May and open June, that a manager and the employee
 * see the same figures, who may read what, recalculation after hand changes, two simultaneous
 * mark-paid requests, and cancellation. Refusals are checked by comparing a fingerprint of all
 * readable payroll state before and after. Tests that write use their own fixture; read-only tests
 * share `sharedDemoService()`.
 */
#include "tests/service/service_fixture.h"

#include <QtTest>
#include <thread>

using nlohmann::json;
using namespace demo;

namespace {

// Test clock: 2024-06-01 07:00 in Jakarta. The demo paid May; June runs.
constexpr const char* kThisMonth = "2024-06";
constexpr const char* kLastMonth = "2024-05";

// A missing or non-string value gives a null `QString` instead of throwing from `get`.
QString q(const json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Anything that is not a JSON integer, including floats and strings, becomes -1.
qint64 n(const json& value)
{
    return value.is_number_integer() ? value.get<qint64>() : -1;
}

// The demo organization's pay as its people see it.
class Pay
{
  public:
    // Only a reference is stored, so the fixture must outlive this object.
    explicit Pay(ServiceFixture& f) : f(f) {}
    ServiceFixture& f;

    const std::string& token(const std::string& email) { return f.token(email); }

    // Reads the employee record linked to that user's own token.
    std::string employeeId(const std::string& email)
    {
        return f.get("/api/me", token(email)).body["employee"]["id"].get<std::string>();
    }

    // The id of the period whose key is `month` ("2024-05").
    std::string periodOf(const std::string& month)
    {
        // The list is read as the owner. An empty id is returned when no period has that month
        // key.
        const json periods = f.get("/api/payroll/periods", token(kOwner)).body["periods"];
        for (const auto& p : periods) {
            if (p["period"] == month)
                return p["id"];
        }
        return {};
    }

    // Reads as the owner unless an employee's email is passed, which checks the employee's own
    // view.
    json line(const std::string& periodId, const std::string& employeeId,
              const std::string& as = kOwner)
    {
        return f.get("/api/payroll/periods/" + periodId + "/employees/" + employeeId, token(as))
            .body["payroll"];
    }

    json advance(const std::string& id)
    {
        return f.get("/api/cash-advances/" + id, token(kOwner)).body["advance"];
    }

    // A new advance for the employee, paid out by the owner.
    std::string disbursed(const std::string& employeeId, qint64 amount)
    {
        // Create, approve and disburse must run in this order for the advance to become owed; the
        // answers to the approve and disburse calls are not checked.
        const auto created = f.post("/api/cash-advances",
                                    {{"amount", amount},
                                     {"reason", "Keperluan mendadak"},
                                     {"employeeId", employeeId}},
                                    token(kOwner));
        const std::string id = created.body["advance"]["id"];
        f.post("/api/cash-advances/" + id + "/approve", json::object(), token(kOwner));
        f.post("/api/cash-advances/" + id + "/disburse", json::object(), token(kOwner));
        return id;
    }

    // The amount is taken as JSON so that callers can send any value. The answer is returned so
    // the status can be checked.
    HttpAnswer setDay(const std::string& employeeId, const std::string& day, const json& amount,
                      const std::string& as = kOwner)
    {
        return f.put("/api/payroll/days",
                     {{"employeeId", employeeId}, {"localDate", day}, {"amount", amount},
                      {"note", "Kerja di tempat pelanggan"}},
                     token(as));
    }
};

// Everything a refusal must leave as it was: periods, lines of both months,
// the bonus settings.
std::string fingerprint(Pay& pay)
{
    // Holds one item-level body per period plus the bonus settings. `nlohmann::json` objects keep
    // keys sorted, so the dump is the same text whenever the content is the same.
    json all = json::array();
    const json periods = pay.f.get("/api/payroll/periods", pay.token(kOwner)).body["periods"];
    for (const auto& p : periods)
        all.push_back(pay.f.get("/api/payroll/periods/" + p["id"].get<std::string>() +
                                    "?include=items",
                                pay.token(kOwner))
                          .body);
    all.push_back(pay.f.get("/api/payroll/bonus", pay.token(kOwner)).body);
    return all.dump();
}

} // namespace

class PayrollTest : public QObject
{
    Q_OBJECT

  private slots:
    // The demo: May paid with the advances' balances deducted, June open.
    void demoMonths()
    {
        Pay pay(sharedDemoService());
        // The assertions below expect periods newest first: June, then May.
        const auto periods = pay.f.get("/api/payroll/periods", pay.token(kOwner)).body["periods"];
        QCOMPARE(periods.size(), std::size_t(2));
        QCOMPARE(q(periods[0]["period"]), QString(kThisMonth));
        QVERIFY(q(periods[0]["status"]) != "paid");
        QCOMPARE(q(periods[1]["period"]), QString(kLastMonth));
        QCOMPARE(q(periods[1]["status"]), QString("paid"));
        QCOMPARE(q(periods[1]["paidAt"]), QString("2024-06-01T00:00:00.000Z"));
        QCOMPARE(q(periods[1]["from"]), QString("2024-05-01"));
        QCOMPARE(q(periods[1]["to"]), QString("2024-05-31"));

        // Every deduction of May is in its advance's ledger, once, with its amount.
        const std::string may = periods[1]["id"];
        const auto lines =
            pay.f.get("/api/payroll/periods/" + may + "?include=items", pay.token(kOwner))
                .body["period"]["payrolls"];
        // Seven lines are expected here.
        QCOMPARE(lines.size(), std::size_t(7)); // active staff
        qint64 deducted = 0;
        for (const auto& short_ : lines) {
            // The list with items omits the per-day entries; the full line is fetched separately
            // for each employee.
            QVERIFY(!short_.contains("days"));
            const json full = pay.line(may, short_["employeeId"]);
            qint64 own = 0;
            for (const auto& k : full["kasbon"]) {
                const json advance = pay.advance(k["cashAdvanceId"]);
                int found = 0;
                for (const auto& e : advance["ledger"]) {
                    // Each deduction must match exactly one entry in its advance's ledger, of type
                    // `payroll_deduction` with the same amount.
                    if (e["id"] == k["ledgerId"]) {
                        ++found;
                        QCOMPARE(q(e["type"]), QString("payroll_deduction"));
                        QCOMPARE(n(e["amount"]), n(k["amount"]));
                    }
                }
                QCOMPARE(found, 1);
                own += n(k["amount"]);
            }
            // An employee's deductions must add up to the line's `kasbonDeduction`, and the net
            // identity must hold.
            QCOMPARE(own, n(full["kasbonDeduction"]));
            QCOMPARE(n(full["net"]),
                     n(full["gross"]) - own - n(full["otherDeduction"]) -
                         n(full["attendanceDeduction"]));
            deducted += own;
        }
        // budi 150 000 and agus 750 000 + 150 000: all they owed.
        QCOMPARE(deducted, qint64(1'050'000));
    }

    // A manager and the employee get the same line, from every endpoint.
    void sameFiguresForManagerAndEmployee()
    {
        Pay pay(sharedDemoService());
        const std::string budi = pay.employeeId(kBudi);
        // Covers both the open month and the paid one.
        for (const char* month : {kThisMonth, kLastMonth}) {
            const std::string period = pay.periodOf(month);
            const json managers = pay.line(period, budi);
            const json own = pay.line(period, budi, kBudi);
            // The whole line, compared as dumped text, must be identical whether the owner or the
            // employee reads it.
            QCOMPARE(QString::fromStdString(own.dump()), QString::fromStdString(managers.dump()));

            json mine;
            // The employee's own overview must hold exactly one line for that period, with
            // matching amounts and id.
            const json me = pay.f.get("/api/payroll/me", pay.token(kBudi)).body["periods"];
            for (const auto& p : me) {
                if (p["id"] == period)
                    mine = p["payrolls"];
            }
            QCOMPARE(mine.size(), std::size_t(1));
            for (const char* field : {"fixedSalary", "jobEmployeeShare", "bonus", "mealAllowance",
                                      "gross", "kasbonDeduction", "net", "paidAttendanceDays"})
                QCOMPARE(n(mine[0][field]), n(managers[field]));
            QCOMPARE(q(mine[0]["id"]), q(managers["id"]));
        }
    }

    void whoSeesWhat_data()
    {
        QTest::addColumn<QString>("as");
        QTest::addColumn<QString>("call"); // list, items, line of agus
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("lines");    // lines in the answer, -1: not counted
        QTest::newRow("owner lists") << "owner" << "list" << 200 << -1;
        QTest::newRow("owner reads all") << "owner" << "items" << 200 << 7;
        QTest::newRow("employee cannot list") << "budi" << "list" << 403 << -1;
        QTest::newRow("employee reads his own") << "budi" << "items" << 200 << 1;
        // Another employee's line answers 404, not 403.
        QTest::newRow("employee, another's line") << "budi" << "agus" << 404 << -1;
        QTest::newRow("supervisor without payroll rights")
            << "supervisor" << "list" << 403 << -1;
        // A user from another organization gets 404 even for a period that exists.
        QTest::newRow("another organization") << "wati" << "items" << 404 << -1;
        QTest::newRow("another organization, a line") << "wati" << "agus" << 404 << -1;
    }

    void whoSeesWhat()
    {
        QFETCH(QString, as);
        QFETCH(QString, call);
        Pay pay(sharedDemoService());
        std::string token;
        if (as == "wati") {
            // The static lambda runs once, so Wati signs up and creates her organization only on
            // the first row that needs her. This is possible because every row uses the shared
            // service.
            static const std::string wati = [&] {
                const std::string t = pay.f.signUp("Wati Susanti", "wati.gaji@contoh.id");
                pay.f.post("/api/organizations",
                           {{"name", "Salon Wati"}, {"timezone", "Asia/Jakarta"}}, t);
                return t;
            }();
            token = wati;
        } else {
            // Demo users sign in as "<role or name>@bengkel-maju.test".
            token = pay.token(as.toStdString() + "@bengkel-maju.test");
        }
        const std::string period = pay.periodOf(kLastMonth);
        HttpAnswer answer;
        if (call == "list")
            answer = pay.f.get("/api/payroll/periods", token);
        else if (call == "items")
            answer = pay.f.get("/api/payroll/periods/" + period + "?include=items", token);
        else
            answer = pay.f.get("/api/payroll/periods/" + period + "/employees/" +
                                   pay.employeeId(kAgus),
                               token);
        QTEST(answer.status, "status");
        QFETCH(int, lines);
        // A value of -1 skips the line count for rows that do not return a period.
        if (lines >= 0)
            QCOMPARE(int(answer.body["period"]["payrolls"].size()), lines);
    }

    // Open months follow their inputs whenever read; the changes by hand
    // show in the line at once.
    void adjustmentsRecalculate()
    {
        // This test writes data, so it uses its own fixture and leaves the shared one untouched.
        ServiceFixture f(Seed::Demo);
        Pay pay(f);
        const std::string budi = pay.employeeId(kBudi);
        const std::string june = pay.periodOf(kThisMonth);
        const json before = pay.line(june, budi);
        // Before the hand change, Budi has no fixed salary for June.
        QCOMPARE(n(before["fixedSalary"]), 0);

        QCOMPARE(pay.setDay(budi, "2024-06-01", 125000).status, 200);
        json after = pay.line(june, budi);
        // The hand-set amount shows at once in `fixedSalary`, with `autoAmount` 0 kept beside it
        // on the 1st.
        QCOMPARE(n(after["fixedSalary"]), 125000);
        QCOMPARE(n(after["customDays"]), 1);
        QCOMPARE(after["days"][0]["custom"], json(true));
        QCOMPARE(n(after["days"][0]["autoAmount"]), 0);
        QCOMPARE(q(after["days"][0]["note"]), QString("Kerja di tempat pelanggan"));

        const std::string base = "/api/payroll/periods/" + june;
        // A null note is accepted for the bonus override.
        QCOMPARE(f.put(base + "/bonus/" + budi, {{"amount", 50000}, {"note", nullptr}},
                       pay.token(kOwner))
                     .status,
                 200);
        QCOMPARE(f.put(base + "/transaction-bonus/" + budi, {{"amount", 30000}, {"note", " Target "}},
                       pay.token(kOwner))
                     .status,
                 200);
        after = pay.line(june, budi);
        QCOMPARE(q(after["bonusSource"]), QString("override"));
        QCOMPARE(n(after["bonus"]), 50000);
        // The transaction-bonus note is stored trimmed: " Target " becomes "Target".
        QCOMPARE(q(after["transactionBonusNote"]), QString("Target"));
        QCOMPARE(n(after["gross"]), 125000 + 50000 + 30000 + n(after["mealAllowance"]) +
                                        n(after["jobEmployeeShare"]));

        // Back to the automatic amounts: the line is as it was.
        QCOMPARE(f.send("DELETE", "/api/payroll/days",
                        json{{"employeeId", budi}, {"localDate", "2024-06-01"}}.dump(),
                        pay.token(kOwner))
                     .status,
                 200);
        QCOMPARE(f.send("DELETE", base + "/bonus/" + budi, "", pay.token(kOwner)).status, 200);
        QCOMPARE(f.send("DELETE", base + "/transaction-bonus/" + budi, "", pay.token(kOwner)).status,
                 200);
        // After the three deletions, the line dumps exactly as it did before, so nothing of the
        // hand changes remains.
        QCOMPARE(QString::fromStdString(pay.line(june, budi).dump()),
                 QString::fromStdString(before.dump()));

        // A standing amount of 0 takes him out of the rule.
        QCOMPARE(f.put("/api/payroll/bonus/employees/" + budi, {{"amount", 0}}, pay.token(kOwner))
                     .status,
                 200);
        // The standing amount of 0 makes the source "none", and the employee still appears in the
        // bonus list with amount 0.
        QCOMPARE(q(pay.line(june, budi)["bonusSource"]), QString("none"));
        bool listed = false;
        const json people = f.get("/api/payroll/bonus", pay.token(kOwner)).body["employees"];
        for (const auto& e : people) {
            if (e["employeeId"] == budi) {
                listed = true;
                QCOMPARE(n(e["amount"]), 0);
            }
        }
        QVERIFY(listed);
    }

    // Two presses at once: one pays, the other is refused, and each advance
    // gets its deduction once.
    void markPaidTwiceAtOnceBooksOnce()
    {
        // This test pays June, so it needs its own fixture.
        ServiceFixture f(Seed::Demo);
        Pay pay(f);
        const std::string budi = pay.employeeId(kBudi);
        const std::string june = pay.periodOf(kThisMonth);
        const std::string older = pay.disbursed(budi, 100000);
        // Moving the clock one minute gives the two advances distinct times; the assertions below
        // expect the older one to be deducted first.
        f.clock.advanceMs(60'000);
        const std::string newer = pay.disbursed(budi, 400000);
        // June pays him 150 000: the older advance is cleared, the newer one
        // takes the other 50 000 and keeps 350 000 owed.
        QCOMPARE(pay.setDay(budi, "2024-06-01", 150000).status, 200);
        QCOMPARE(n(pay.line(june, budi)["kasbonDeduction"]), 150000);

        // The token is read once, before the threads start, and both threads share it.
        const std::string& token = pay.token(kOwner);
        int answers[2] = {0, 0};
        // Each thread uses its own client so the two requests can be in flight together. A missing
        // response is recorded as 0.
        std::thread a([&] {
            httplib::Client c("127.0.0.1", f.port());
            auto r = c.Post("/api/payroll/periods/" + june + "/paid",
                            {{"Authorization", "Bearer " + token}}, "{}", "application/json");
            answers[0] = r ? r->status : 0;
        });
        std::thread b([&] {
            httplib::Client c("127.0.0.1", f.port());
            auto r = c.Post("/api/payroll/periods/" + june + "/paid",
                            {{"Authorization", "Bearer " + token}}, "{}", "application/json");
            answers[1] = r ? r->status : 0;
        });
        a.join();
        b.join();
        // With two answers, a minimum of 200 and a maximum of 409 mean one request succeeded and
        // the other was refused.
        QCOMPARE(std::min(answers[0], answers[1]), 200);
        QCOMPARE(std::max(answers[0], answers[1]), 409);

        const auto deductions = [&](const std::string& id) {
            QStringList out;
            const json ledger = pay.advance(id)["ledger"];
            for (const auto& e : ledger) {
                if (e["type"] == "payroll_deduction")
                    out << QString::number(n(e["amount"]));
            }
            return out;
        };
        // Each advance carries exactly one deduction entry, so the losing request booked nothing.
        QCOMPARE(deductions(older), QStringList{"100000"});
        QCOMPARE(deductions(newer), QStringList{"50000"});
        QCOMPARE(q(pay.advance(older)["status"]), QString("paid"));
        // 400 000 − 50 000 = 350 000 remains owed, which is also the employee's total outstanding.
        QCOMPARE(n(pay.advance(newer)["remainingAmount"]), 350000);
        const auto own = f.get("/api/cash-advances", pay.token(kBudi)).body;
        QCOMPARE(n(own["outstandingTotal"]), 350000);

        // The frozen line keeps its figures and names the booked entries;
        // June no longer takes changes.
        const json line = pay.line(june, budi);
        QCOMPARE(n(line["net"]), 0);
        QCOMPARE(line["kasbon"].size(), std::size_t(2));
        for (const auto& k : line["kasbon"])
            QVERIFY(k["ledgerId"].is_string());
        // A paid June refuses day changes with 409.
        QCOMPARE(pay.setDay(budi, "2024-06-01", 1).status, 409);
    }

    // Refusals, each with its Indonesian message; none changes anything.
    void refusals_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path"); // {june}, {may}, {budi} filled in
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("as");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        const QString day = "/api/payroll/days";
        // Builds a day body with `{budi}` left in, to be filled in by `refusals`.
        const auto dayBody = [](const char* date, const char* amount) {
            return QString(R"({"employeeId":"{budi}","localDate":"%1","amount":%2})")
                .arg(date, amount);
        };
        QTest::newRow("fraction") << "PUT" << day << dayBody("2024-06-01", "1500.5") << "owner"
                                  << 400 << "Jumlah harus angka tanpa sen.";
        QTest::newRow("negative") << "PUT" << day << dayBody("2024-06-01", "-1") << "owner" << 400
                                  << "Jumlah tidak boleh negatif.";
        QTest::newRow("text") << "PUT" << day << dayBody("2024-06-01", "\"1000\"") << "owner"
                              << 400 << "Jumlah harus angka tanpa sen.";
        QTest::newRow("beyond exact range")
            << "PUT" << day << dayBody("2024-06-01", "9007199254740993") << "owner" << 400
            << "Jumlah terlalu besar.";
        // July lies after the running June, so the date is outside any open period.
        QTest::newRow("day after the running month")
            << "PUT" << day << dayBody("2024-07-01", "1000") << "owner" << 400
            << "Tanggal di luar periode gaji.";
        // The date is in June, but the body names May's period, so it is still refused as outside
        // the period.
        QTest::newRow("day outside the named period")
            << "PUT" << day
            << R"({"employeeId":"{budi}","localDate":"2024-06-02","amount":1,"periodId":"{may}"})"
            << "owner" << 400 << "Tanggal di luar periode gaji.";
        // An impossible date gets the format message, not the out-of-period one.
        QTest::newRow("no such day") << "PUT" << day << dayBody("2024-02-30", "1") << "owner"
                                     << 400 << "Tanggal harus berbentuk YYYY-MM-DD.";
        QTest::newRow("day of a paid month")
            << "PUT" << day << dayBody("2024-05-10", "1") << "owner" << 409
            << "Gaji bulan ini sudah dibayar. Tidak bisa diubah.";
        QTest::newRow("day without the right")
            << "PUT" << day << dayBody("2024-06-01", "1") << "supervisor" << 403
            << "Kamu tidak punya izin mengubah gaji harian.";
        QTest::newRow("bonus of a paid month")
            << "PUT" << "/api/payroll/periods/{may}/bonus/{budi}" << R"({"amount":1})" << "owner"
            << 409 << "Gaji bulan ini sudah dibayar. Tidak bisa diubah.";
        QTest::newRow("transaction bonus of a paid month")
            << "DELETE" << "/api/payroll/periods/{may}/transaction-bonus/{budi}" << "" << "owner"
            << 409 << "Gaji bulan ini sudah dibayar. Tidak bisa diubah.";
        QTest::newRow("bonus without settings.manage")
            << "PUT" << "/api/payroll/periods/{june}/bonus/{budi}" << R"({"amount":1})" << "budi"
            << 403 << "Kamu tidak punya izin untuk tindakan ini.";
        QTest::newRow("overlapping bands")
            << "PUT" << "/api/payroll/bonus/rule"
            << R"({"enabled":true,"amount":1000,"minPresentDays":20,"absentLimit":3,)"
               R"("presentStatuses":["present","late"],"absentStatuses":["absent","late"]})"
            << "owner" << 400 << "Satu status tidak boleh dihitung masuk sekaligus alpa.";
        QTest::newRow("employee bonus below 0")
            << "PUT" << "/api/payroll/bonus/employees/{budi}" << R"({"amount":-5})" << "owner"
            << 400 << "Jumlah tidak boleh negatif.";
        QTest::newRow("employee bonus left out")
            << "PUT" << "/api/payroll/bonus/employees/{budi}" << "{}" << "owner" << 400
            << "Besar bonus tidak valid.";
        // Paying a paid month and cancelling one use different messages.
        QTest::newRow("pay a paid month") << "POST" << "/api/payroll/periods/{may}/paid" << "{}"
                                          << "owner" << 409
                                          << "Gaji bulan ini sudah ditandai dibayar.";
        QTest::newRow("cancel a paid month")
            << "POST" << "/api/payroll/periods/{may}/cancel" << "{}" << "owner" << 409
            << "Gaji bulan ini sudah dibayar. Tidak bisa diubah.";
        QTest::newRow("pay without the right")
            << "POST" << "/api/payroll/periods/{june}/paid" << "{}" << "budi" << 403
            << "Kamu tidak punya izin untuk tindakan ini.";
        QTest::newRow("unknown period") << "POST" << "/api/payroll/periods/tidak-ada/cancel"
                                        << "{}" << "owner" << 404 << "Gaji tidak ditemukan.";
    }

    void refusals()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(QString, as);
        // One fixture serves every row, because each request is expected to change nothing. The
        // ids are therefore looked up only once.
        static ServiceFixture f(Seed::Demo);
        Pay pay(f);
        static const std::string budi = pay.employeeId(kBudi);
        static const std::string june = pay.periodOf(kThisMonth);
        static const std::string may = pay.periodOf(kLastMonth);
        const auto fill = [&](QString text) {
            return text.replace("{budi}", QString::fromStdString(budi))
                .replace("{june}", QString::fromStdString(june))
                .replace("{may}", QString::fromStdString(may))
                .toStdString();
        };
        // Payroll state is captured before the request and compared after it, so any change from a
        // refused call fails the row.
        const std::string before = fingerprint(pay);
        const auto answer = f.send(method.toStdString(), fill(path), fill(body),
                                   pay.token(as.toStdString() + "@bengkel-maju.test"));
        QTEST(answer.status, "status");
        // The refusal text is read from `/error/message` in the JSON body.
        QTEST(answer.text(json::json_pointer("/error/message")), "message");
        QCOMPARE(QString::fromStdString(fingerprint(pay)), QString::fromStdString(before));
    }

    // A cancelled month stays cancelled: it leaves the employee's pay and
    // takes no payment or change.
    void cancelledMonth()
    {
        // Cancelling June writes data, so this test uses its own fixture.
        ServiceFixture f(Seed::Demo);
        Pay pay(f);
        const std::string june = pay.periodOf(kThisMonth);
        const auto cancelled =
            f.post("/api/payroll/periods/" + june + "/cancel", json::object(), pay.token(kOwner));
        QCOMPARE(cancelled.status, 200);
        QCOMPARE(q(cancelled.body["period"]["status"]), QString("cancelled"));

        const json me = f.get("/api/payroll/me", pay.token(kBudi)).body["periods"];
        // A cancelled period no longer appears in the employee's own overview.
        for (const auto& p : me)
            QVERIFY(p["id"] != june);
        // Looking up periods after the cancel still finds the same June id.
        QCOMPARE(pay.periodOf(kThisMonth), june); // no second June
        const auto paid =
            f.post("/api/payroll/periods/" + june + "/paid", json::object(), pay.token(kOwner));
        // A cancelled period cannot be paid and gives its own message.
        QCOMPARE(paid.status, 409);
        QCOMPARE(paid.text(json::json_pointer("/error/message")),
                 QString("Gaji bulan ini sudah dibatalkan."));
        QCOMPARE(pay.setDay(pay.employeeId(kBudi), "2024-06-01", 1).status, 409);
    }
};

// This creates `main` with a core Qt application, without a GUI.
QTEST_GUILESS_MAIN(PayrollTest)
#include "tst_payroll.moc"
