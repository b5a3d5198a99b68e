// The till over real HTTP against the demo organization: recording, receipt
// numbers (also under concurrent recordings), edits, voids, period summaries,
// refusals that change nothing, permissions and tenant isolation.
#include "service/store/calendar.h"
#include "tests/service/service_fixture.h"

#include <QtTest>
#include <set>
#include <thread>

using nlohmann::json;
using namespace lumora::service;

namespace {

// The demo logins of Seed::Demo, repeated here for the Till helpers.
const std::string kOwner = "owner@bengkel-maju.test";
const std::string kCashier = "kasir@bengkel-maju.test";
const std::string kSupervisor = "supervisor@bengkel-maju.test";
const std::string kBudi = "budi@bengkel-maju.test";

// Values that are not strings, such as null, give an empty QString, so a comparison fails instead
// of throwing.
QString q(const json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Holds the database lock only for this one query and returns the first column of its first row.
int count(Database& database, const std::string& sql)
{
    auto db = database.lock();
    return db->execAndGet(sql).getInt();
}

// The shared demo service, with sign-ins on demand.
class Till
{
public:
    // Every test in this file records into the one shared demo database. Checks therefore compare
    // before and after, or look for their own ids, rather than expect absolute counts.
    ServiceFixture& f = sharedDemoService();

    // Caches one token per e-mail; a failed sign-in leaves "" and is tried again on the next call.
    const std::string& token(const std::string& email)
    {
        auto& t = m_tokens[email];
        if (t.empty())
            t = f.signIn(email);
        return t;
    }

    // The local day for Asia/Jakarta at the manual clock's time; tests compare it with the
    // localDate the service stamps on new transactions.
    std::string today() { return localDate("Asia/Jakarta", f.clock.nowMs()); }

    // Records as the cashier unless another login is given.
    HttpAnswer record(const json& body, const std::string& email = kCashier)
    {
        return f.post("/api/transactions", body, token(email));
    }

    std::string recordId(const json& body)
    {
        const HttpAnswer answer = record(body);
        // Any status other than 201 throws with the reply body, so a failed setup stops the test
        // instead of handing back an unusable id.
        if (answer.status != 201)
            throw std::runtime_error("recording failed: " + answer.body.dump());
        return answer.body["transaction"]["id"].get<std::string>();
    }

    json summary(const std::string& email = kOwner)
    {
        // from and to are both today; limit=1 keeps the list short because only the summary is
        // read.
        return f.get("/api/transactions?from=" + today() + "&to=" + today() + "&limit=1", token(email))
            .body["summary"];
    }

    // Read with the owner's token, which can see every transaction of the organization.
    json detail(const std::string& id) { return f.get("/api/transactions/" + id, token(kOwner)).body["transaction"]; }

    // Counts rows of all organizations, not just the demo one.
    int rows() { return count(f.service().database(), "SELECT COUNT(*) FROM transactions"); }

private:
    std::map<std::string, std::string> m_tokens;
};

// Created in initTestCase and deleted in cleanupTestCase.
Till* till = nullptr;

} // namespace

class TransactionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { till = new Till; }
    void cleanupTestCase() { delete till; }

    void recordingGivesNumberBranchAndDay()
    {
        // The note is sent with surrounding spaces and a trailing line break so the trimming can
        // be seen in the answer.
        const HttpAnswer answer = till->record({{"paymentType", "non_cash"}, {"amount", 175000}, {"note", "  Servis CVT\n"}});
        QCOMPARE(answer.status, 201);
        const json t = answer.body["transaction"];
        QCOMPARE(q(t["status"]), QString("posted"));
        QCOMPARE(q(t["localDate"]), QString::fromStdString(till->today()));
        // For the day "2026-12-16", removing the dashes gives "20261216" and mid(2) gives
        // "261216", so the number must start with "261216-".
        QVERIFY(q(t["number"]).startsWith(QString::fromStdString(till->today()).remove('-').mid(2) + "-"));
        QCOMPARE(q(t["note"]), QString("Servis CVT"));
        QCOMPARE(q(t["employeeDisplayName"]), QString("Dewi Lestari"));
        QCOMPARE(q(t["branchName"]), QString("Cabang Utama"));
        QVERIFY(t["voidReason"].is_null());

        // The next one of the day takes the next number.
        const json next = till->record({{"paymentType", "cash"}, {"amount", 1}}).body["transaction"];
        QVERIFY(next["note"].is_null());
        // The part after the dash as a number, so "261216-007" gives 7.
        const auto sequence = [](const json& tx) { return q(tx["number"]).section('-', 1).toInt(); };
        QCOMPARE(sequence(next), sequence(t) + 1);
    }

    // Each row names the call, the JSON sent, and the expected status and message. "record" posts
    // a new transaction, rows starting "edit" patch one, and the rest void one; rows ending in
    // "voided" first void the transaction they then try.
    void badInputChangesNothing_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString amountText = "Jumlah harus angka tanpa sen, minimal 1.";
        QTest::newRow("amount 0") << "record" << R"({"paymentType":"cash","amount":0})" << 400 << amountText;
        QTest::newRow("negative") << "record" << R"({"paymentType":"cash","amount":-5000})" << 400 << amountText;
        QTest::newRow("fractional") << "record" << R"({"paymentType":"cash","amount":1500.5})" << 400 << amountText;
        QTest::newRow("text") << "record" << R"({"paymentType":"cash","amount":"50000"})" << 400 << amountText;
        QTest::newRow("missing") << "record" << R"({"paymentType":"cash"})" << 400 << amountText;
        // 9007199254740993 is 2^53 + 1, just past the range in which a double holds every integer
        // exactly.
        QTest::newRow("above the safe range") << "record" << R"({"paymentType":"cash","amount":9007199254740993})"
                                              << 400 << "Jumlah terlalu besar.";
        QTest::newRow("unknown payment type") << "record" << R"({"paymentType":"qris","amount":5000})" << 400
                                              << "Jenis pembayaran tidak dikenal.";
        // Builds a note of 501 'a' characters, one over the limit.
        QTest::newRow("note over the limit")
            << "record" << QString(R"({"paymentType":"cash","amount":5000,"note":"%1"})").arg(QString(501, 'a')) << 400
            << "Catatan maksimal 500 karakter.";
        QTest::newRow("edit to amount 0") << "edit" << R"({"amount":0})" << 400 << amountText;
        QTest::newRow("edit with nothing") << "edit" << R"({})" << 400 << "Tidak ada yang diubah.";
        QTest::newRow("edit to unknown type") << "edit" << R"({"paymentType":"kredit"})" << 400
                                              << "Jenis pembayaran tidak dikenal.";
        QTest::newRow("void without reason") << "void" << R"({"reason":"  ab "})" << 400 << "Alasan minimal 3 huruf.";
        QTest::newRow("edit a voided one") << "edit voided" << R"({"amount":5000})" << 409
                                           << "Transaksi yang sudah dibatalkan tidak bisa diubah.";
        QTest::newRow("void twice") << "void voided" << R"({"reason":"Lagi"})" << 409 << "Transaksi ini sudah dibatalkan.";
    }
    void badInputChangesNothing()
    {
        QFETCH(QString, method);
        QFETCH(QString, body);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Each row gets its own fresh transaction, so no row sees the changes of another.
        const std::string id = till->recordId({{"paymentType", "cash"}, {"amount", 42000}, {"note", "Asli"}});
        // Voids with the owner's token first and demands 200, so the later 409 comes from the
        // state rather than a failed setup.
        if (method.endsWith("voided"))
            QCOMPARE(till->f.post("/api/transactions/" + id + "/void", {{"reason", "Salah input"}}, till->token(kOwner)).status, 200);
        // The full detail and the table's row count are taken before the call, so both can be
        // checked unchanged afterwards.
        const json before = till->detail(id);
        const int rowsBefore = till->rows();

        // "record" posts to "/api/transactions"; every other call adds "/" and the id.
        const std::string path = "/api/transactions" + std::string(method == "record" ? "" : "/" + id);
        const json sent = json::parse(body.toStdString());
        // Recording goes through the cashier, while edits and voids use the owner's token so that
        // permissions cannot be the reason for a refusal.
        const HttpAnswer answer = method == "record"          ? till->record(sent)
                                  : method.startsWith("edit") ? till->f.patch(path, sent, till->token(kOwner))
                                                              : till->f.post(path + "/void", sent, till->token(kOwner));
        QCOMPARE(answer.status, status);
        QCOMPARE(q(answer.body["error"]["message"]), message);
        // The table kept its row count and the transaction's detail is the same JSON as before, so
        // a refusal wrote nothing.
        QCOMPARE(till->rows(), rowsBefore);
        QCOMPARE(till->detail(id), before);
    }

    void editChangesOnlyWhatWasSent()
    {
        const std::string id = till->recordId({{"paymentType", "cash"}, {"amount", 60000}, {"note", "Ganti oli"}});
        const std::string path = "/api/transactions/" + id;
        // Only the amount is sent; note and paymentType must come back as they were.
        HttpAnswer answer = till->f.patch(path, {{"amount", 65000}}, till->token(kCashier));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body["transaction"]["amount"].get<qint64>(), qint64(65000));
        QCOMPARE(q(answer.body["transaction"]["note"]), QString("Ganti oli"));
        QCOMPARE(q(answer.body["transaction"]["paymentType"]), QString("cash"));

        // A note of spaces trims to empty, which clears the note, while paymentType changes in the
        // same request.
        answer = till->f.patch(path, {{"paymentType", "deposit"}, {"note", "  "}}, till->token(kCashier));
        QCOMPARE(answer.status, 200);
        QCOMPARE(q(answer.body["transaction"]["paymentType"]), QString("deposit"));
        QVERIFY(answer.body["transaction"]["note"].is_null()); // an empty note clears it
    }

    void summaryLeavesVoidedOut()
    {
        // The baseline for the day; the other checks compare against it because other tests also
        // record into today.
        const json before = till->summary();
        const std::string id = till->recordId({{"paymentType", "non_cash"}, {"amount", 250000}});
        const json counted = till->summary();
        QCOMPARE(counted["count"].get<int>(), before["count"].get<int>() + 1);
        QCOMPARE(counted["nonCashTotal"].get<qint64>(), before["nonCashTotal"].get<qint64>() + 250000);

        const HttpAnswer voided = till->f.post("/api/transactions/" + id + "/void",
                                               {{"reason", "  Pelanggan batal  "}}, till->token(kOwner));
        QCOMPARE(voided.status, 200);
        QCOMPARE(q(voided.body["transaction"]["voidReason"]), QString("Pelanggan batal"));
        QVERIFY(voided.body["transaction"]["voidedAt"].is_string());
        // After the void the summary equals the baseline exactly, count and every total.
        QCOMPARE(till->summary(), before);

        // Still listed, marked voided.
        const json list = till->f.get("/api/transactions?from=" + till->today() + "&to=" + till->today() + "&limit=500",
                                      till->token(kOwner)).body;
        const auto it = std::find_if(list["transactions"].begin(), list["transactions"].end(),
                                     [&](const json& t) { return t["id"] == id; });
        QVERIFY(it != list["transactions"].end());
        QCOMPARE(q((*it)["status"]), QString("voided"));
        // The list also carries the service's own idea of today.
        QCOMPARE(q(list["today"]), QString::fromStdString(till->today()));
    }

    void listIsLatestFirstAndLimited()
    {
        // Asks for 50 rows without a period, so the demo data must hold at least that many.
        const json list = till->f.get("/api/transactions?limit=50", till->token(kCashier)).body;
        QCOMPARE(list["transactions"].size(), std::size_t(50));
        QString previous = "9999";
        for (const json& t : list["transactions"]) {
            // The key joins localDate with the sequence padded to eight digits, so "-1000" sorts
            // after "-999". Each key must be strictly below the one before it, and the starting
            // "9999" is above any date beginning with "2".
            const QString key = q(t["localDate"]) + q(t["number"]).section('-', 1).rightJustified(8, '0');
            QVERIFY2(key < previous, qPrintable(key));
            previous = key;
        }
        // A date that is not zero-padded and a limit of 0 are both refused.
        QCOMPARE(till->f.get("/api/transactions?from=2024-5-1", till->token(kOwner)).status, 400);
        QCOMPARE(till->f.get("/api/transactions?limit=0", till->token(kOwner)).status, 400);
    }

    void seededMonthCoversBothBranches()
    {
        // A window of 30 days that ends today.
        const std::string from = addDays(till->today(), -29);
        auto& database = till->f.service().database();
        // At least 28 distinct days in that window hold transactions.
        QVERIFY(count(database, "SELECT COUNT(DISTINCT local_date) FROM transactions WHERE local_date >= '" + from + "'") >= 28);
        // Counts the distinct branches that carry the demo organization's transactions.
        QCOMPARE(count(database, "SELECT COUNT(DISTINCT t.branch_id) FROM transactions t"
                                 " JOIN organizations o ON o.id = t.organization_id"
                                 " WHERE o.name = 'Bengkel Maju'"),
                 2);
        // Counts every voided row in the database, so voids made by other tests only raise it.
        QVERIFY(count(database, "SELECT COUNT(*) FROM transactions WHERE status = 'voided'") >= 3);
    }

    void permissions_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::newRow("mechanic cannot read the till") << QString::fromStdString(kBudi) << "list" << 403;
        QTest::newRow("supervisor has no till") << QString::fromStdString(kSupervisor) << "list" << 403;
        QTest::newRow("mechanic cannot record") << QString::fromStdString(kBudi) << "record" << 403;
        QTest::newRow("mechanic cannot void") << QString::fromStdString(kBudi) << "void" << 403;
        // recordId records as the cashier, so this row voids the cashier's own recording.
        QTest::newRow("cashier voids his till's mistakes") << QString::fromStdString(kCashier) << "void" << 200;
    }
    void permissions()
    {
        QFETCH(QString, who);
        QFETCH(QString, call);
        QFETCH(int, status);
        // A fresh transaction per row, so the void row never meets one that is already voided.
        const std::string id = till->recordId({{"paymentType", "cash"}, {"amount", 30000}});
        const std::string& token = till->token(who.toStdString());
        const HttpAnswer answer =
            call == "list"     ? till->f.get("/api/transactions", token)
            : call == "record" ? till->f.post("/api/transactions", {{"paymentType", "cash"}, {"amount", 1000}}, token)
                               : till->f.post("/api/transactions/" + id + "/void", {{"reason", "Salah input"}}, token);
        QCOMPARE(answer.status, status);
    }

    void otherOrganizationsSeeNothing()
    {
        const std::string id = till->recordId({{"paymentType", "cash"}, {"amount", 80000}});
        // Signs up with the demo password by default; the e-mail must be unused in the shared
        // database.
        const std::string wati = till->f.signUp("Wati Susanti", "wati@contoh.id");
        QCOMPARE(till->f.post("/api/organizations", {{"name", "Salon Wati"}, {"timezone", "Asia/Makassar"}}, wati).status, 201);

        // Reading, editing and voiding another organization's transaction all answer 404, and the
        // owner still reads the amount of 80000.
        QCOMPARE(till->f.get("/api/transactions/" + id, wati).status, 404);
        QCOMPARE(till->f.patch("/api/transactions/" + id, {{"amount", 1}}, wati).status, 404);
        QCOMPARE(till->f.post("/api/transactions/" + id + "/void", {{"reason", "Bukan punyaku"}}, wati).status, 404);
        QCOMPARE(till->detail(id)["amount"].get<qint64>(), qint64(80000));
        QCOMPARE(till->f.get("/api/transactions", wati).body["transactions"].size(), std::size_t(0));

        // Her own till starts at number 1, with no branch to put it in yet.
        const HttpAnswer own = till->f.post("/api/transactions", {{"paymentType", "cash"}, {"amount", 50000}}, wati);
        QCOMPARE(own.status, 201);
        // Numbering starts again at 001 within her own organization.
        QVERIFY(q(own.body["transaction"]["number"]).endsWith("-001"));
        QVERIFY(own.body["transaction"]["branchName"].is_null());

        // Without an employee record nobody can be the cashier.
        {
            auto db = till->f.service().database().lock();
            // Detaches her employee record from her user by display name, leaving her signed in
            // but without an employee.
            db->exec("UPDATE employees SET user_id = NULL WHERE display_name = 'Wati Susanti'");
        }
        const HttpAnswer noEmployee = till->f.post("/api/transactions", {{"paymentType", "cash"}, {"amount", 50000}}, wati);
        QCOMPARE(noEmployee.status, 409);
        QCOMPARE(q(noEmployee.body["error"]["message"]), QString("Belum punya data karyawan. Hubungi Owner."));
    }

    // Twenty threads, each with its own client, record at once and must all get different numbers.
    void concurrentRecordingsGetDistinctNumbers()
    {
        constexpr int kRecordings = 20;
        // Copied once before the threads start, so no thread touches the Till's token map.
        const std::string token = till->token(kCashier);
        std::vector<std::string> numbers(kRecordings);
        std::vector<std::thread> threads;
        for (int i = 0; i < kRecordings; ++i) {
            threads.emplace_back([&, i] {
                httplib::Client client("127.0.0.1", till->f.port());
                // Each thread writes only numbers[i]; a failed recording leaves "" there.
                const auto result = client.Post("/api/transactions", {{"Authorization", "Bearer " + token}},
                                                json{{"paymentType", "cash"}, {"amount", 1000 + i}}.dump(),
                                                "application/json");
                if (result && result->status == 201)
                    numbers[i] = json::parse(result->body)["transaction"]["number"].get<std::string>();
            });
        }
        for (auto& t : threads)
            t.join();
        const std::set<std::string> distinct(numbers.begin(), numbers.end());
        // If one recording failed there would be 19 numbers plus "", still 20 distinct, which is
        // why the next check looks for "".
        QCOMPARE(int(distinct.size()), kRecordings);
        QVERIFY(!distinct.count(""));
    }
};

QTEST_GUILESS_MAIN(TransactionsTest)
#include "tst_transactions.moc"
