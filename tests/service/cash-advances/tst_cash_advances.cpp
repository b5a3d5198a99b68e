/*
 * Runs the cash advance endpoints end to end against a service seeded with the demo organization,
 * either the shared instance or a fresh ServiceFixture(Seed::Demo) when a test needs exact counts,
 * its own clock or its own ledger totals. Kasbon holds sign-ins and the owner's steps that bring a
 * new advance to any status, so each test starts from an advance in the state it needs. A test
 * then makes one call, checks status, error code and message, and reads the advance back, often
 * comparing its whole detail or a database row count with values taken before, to show a refused
 * call wrote nothing. Covered are the status lifecycle, who may act on whose advance, input
 * checks, spreading one payment over several advances, list counts and filters, isolation between
 * organizations and concurrent disbursement.
 */
#include "service/store/calendar.h"
#include "service/seed/seed.h"
#include "tests/service/service_fixture.h"

#include <QtTest>
#include <atomic>
#include <map>
#include <thread>

using nlohmann::json;
using namespace lumora::service;

namespace {

using namespace demo;

// Returns a string field as QString, or an empty QString for null or any other type.
QString q(const json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Returns an integer field, or -1 when it is missing, null, fractional or text, so a wrong type
// never compares equal to 0.
qint64 n(const json& value)
{
    return value.is_number_integer() ? value.get<qint64>() : -1;
}

// Runs a single-value SQL query while holding the guard lock() returns; the lock lasts until the
// function returns.
int count(Database& database, const std::string& sql)
{
    auto db = database.lock();
    return db->execAndGet(sql).getInt();
}

// The demo organization with sign-ins on demand, and the steps that bring a
// fresh advance to any status.
class Kasbon
{
  public:
    explicit Kasbon(ServiceFixture& f) : f(f) {}

    // Kept by reference, so the fixture must outlive the Kasbon built on it.
    ServiceFixture& f;

    const std::string& token(const std::string& email) { return f.token(email); }

    // Reads the employee id linked to email's account from /api/me.
    std::string employeeId(const std::string& email)
    {
        return f.get("/api/me", token(email)).body["employee"]["id"].get<std::string>();
    }

    HttpAnswer create(const std::string& email, const json& body)
    {
        return f.post("/api/cash-advances", body, token(email));
    }

    // Posts to /api/cash-advances/{id}/{action}, which serves approve, reject, cancel, disburse
    // and payments; body defaults to an empty object.
    HttpAnswer act(const std::string& email, const std::string& id, const std::string& action,
                   const json& body = json::object())
    {
        return f.post("/api/cash-advances/" + id + "/" + action, body, token(email));
    }

    json detail(const std::string& email, const std::string& id)
    {
        return f.get("/api/cash-advances/" + id, token(email)).body["advance"];
    }

    // A new advance of `borrower`, moved by the owner to `status`.
    std::string advanceIn(const std::string& status, const std::string& borrower = kBudi,
                          qint64 amount = 500000)
    {
        const auto created =
            create(borrower, {{"amount", amount}, {"reason", "Keperluan keluarga"}});
        const std::string id = created.body["advance"]["id"];
        // step makes every move as the owner and only warns on a non-200 answer, so a broken step
        // shows up later as a wrong status in the test's own checks.
        const auto step = [&](const char* action, const json& body = json::object()) {
            const auto answer = act(kOwner, id, action, body);
            if (answer.status != 200)
                qWarning() << action << answer.status << answer.body.dump().c_str();
        };
        // rejected and cancelled branch off a requested advance, so they return before approval.
        if (status == "rejected")
            step("reject", {{"reason", "Belum bisa sekarang"}});
        if (status == "cancelled")
            step("cancel", {{"reason", "Tidak jadi"}});
        if (status == "requested" || status == "rejected" || status == "cancelled")
            return id;
        step("approve");
        if (status == "approved")
            return id;
        step("disburse");
        // partially_paid pays half by integer division, so 500000 leaves 250000 owed and 300000
        // leaves 150000; paid pays the full amount.
        if (status == "partially_paid" || status == "paid")
            step("payments", {{"amount", status == "paid" ? amount : amount / 2}});
        return id;
    }
};

// Turns the ledger into "type amount" lines in ledger order, such as "advance_disbursement
// 500000".
QStringList ledgerTypes(const json& advance)
{
    QStringList types;
    for (const auto& e : advance["ledger"])
        types << q(e["type"]) + " " + QString::number(n(e["amount"]));
    return types;
}

} // namespace

class CashAdvancesTest : public QObject
{
    Q_OBJECT

  private slots:
    void lifecycleFromRequestToPaid();
    void wrongMovesAreConflicts_data();
    void wrongMovesAreConflicts();
    void nobodyDecidesOnHisOwnAdvance();
    void cancelRules_data();
    void cancelRules();
    void validation_data();
    void validation();
    void paymentAboveRemainderIsRefused();
    void payAllSpreadsOldestFirst();
    void payAllRefusals_data();
    void payAllRefusals();
    void countsAndTotalFollowTheScope_data();
    void countsAndTotalFollowTheScope();
    void filtersNarrowTheList();
    void ownViewSeesOnlyOwnAdvances();
    void recordingForAnotherEmployee_data();
    void recordingForAnotherEmployee();
    void otherOrganizationsAdvancesAreUnknown();
    void signedOutAndForbidden_data();
    void signedOutAndForbidden();
    void concurrentDisbursementsPayOutOnce();
    void employeeListForTheChooser();
    void demoAdvancesAreConsistent();
};

void CashAdvancesTest::lifecycleFromRequestToPaid()
{
    // A fresh demo fixture, whose clock this test moves forward.
    ServiceFixture f(Seed::Demo);
    Kasbon k(f);
    const auto created = k.create(kBudi, {{"amount", 500000}, {"reason", "  Bayar kontrakan  "}});
    QCOMPARE(created.status, 201);
    const json& advance = created.body["advance"];
    const std::string id = advance["id"];
    QCOMPARE(q(advance["status"]), QString("requested"));
    QCOMPARE(q(advance["employeeId"]), QString::fromStdString(k.employeeId(kBudi)));
    QCOMPARE(q(advance["employeeDisplayName"]), QString("Budi Santoso"));
    QCOMPARE(q(advance["branchName"]), QString("Cabang Utama"));
    // The reason is stored trimmed, and localDate is the request day in Asia/Jakarta at the
    // fixture clock's time.
    QCOMPARE(q(advance["reason"]), QString("Bayar kontrakan"));
    QCOMPARE(q(advance["localDate"]),
             QString::fromStdString(lumora::service::localDate("Asia/Jakarta", f.clock.nowMs())));
    QCOMPARE(n(advance["requestedAmount"]), 500000);
    // Nothing is owed until disbursement: while requested, remainingAmount is 0 and the ledger
    // empty.
    QCOMPARE(n(advance["remainingAmount"]), 0);
    QCOMPARE(advance["ledger"].size(), std::size_t(0));

    QCOMPARE(q(k.act(kSupervisor, id, "approve").body["advance"]["status"]), QString("approved"));
    const auto disbursed = k.act(kOwner, id, "disburse").body["advance"];
    QCOMPARE(q(disbursed["status"]), QString("disbursed"));
    QCOMPARE(n(disbursed["remainingAmount"]), 500000);

    // Each payment comes a minute after the entry before it, so the ledger's createdAt values
    // differ and the order check at the end is strict.
    f.clock.advanceMs(60'000);
    // 350000 of 500000 leaves 150000 and partially_paid; the next 150000 leaves 0 and paid.
    const auto part = k.act(kOwner, id, "payments", {{"amount", 350000}, {"note", "  tunai  "}});
    QCOMPARE(part.status, 200);
    QCOMPARE(q(part.body["advance"]["status"]), QString("partially_paid"));
    QCOMPARE(n(part.body["advance"]["remainingAmount"]), 150000);

    f.clock.advanceMs(60'000);
    // A note of only spaces is stored as null, as the ledger check shows, while "  tunai  " is
    // kept trimmed.
    const auto rest = k.act(kOwner, id, "payments", {{"amount", 150000}, {"note", "   "}});
    QCOMPARE(q(rest.body["advance"]["status"]), QString("paid"));
    QCOMPARE(n(rest.body["advance"]["remainingAmount"]), 0);

    // The borrower reads the same advance with its ledger, oldest first.
    const json own = k.detail(kBudi, id);
    QCOMPARE(ledgerTypes(own), QStringList({"advance_disbursement 500000", "manual_payment 350000",
                                            "manual_payment 150000"}));
    QCOMPARE(q(own["ledger"][1]["note"]), QString("tunai"));
    QVERIFY(own["ledger"][2]["note"].is_null());
    QVERIFY(q(own["ledger"][0]["createdAt"]) < q(own["ledger"][2]["createdAt"]));
}

void CashAdvancesTest::wrongMovesAreConflicts_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("action");
    QTest::newRow("approve twice") << "approved"
                                   << "approve";
    QTest::newRow("approve a rejected one") << "rejected"
                                            << "approve";
    QTest::newRow("reject an approved one") << "approved"
                                            << "reject";
    QTest::newRow("disburse a request") << "requested"
                                        << "disburse";
    QTest::newRow("disburse twice") << "disbursed"
                                    << "disburse";
    QTest::newRow("disburse a cancelled one") << "cancelled"
                                              << "disburse";
    QTest::newRow("pay before disbursement") << "approved"
                                             << "payments";
    QTest::newRow("pay a paid one") << "paid"
                                    << "payments";
    QTest::newRow("cancel after disbursement") << "disbursed"
                                               << "cancel";
    QTest::newRow("cancel a partly paid one") << "partially_paid"
                                              << "cancel";
    QTest::newRow("cancel a rejected one") << "rejected"
                                           << "cancel";
}

void CashAdvancesTest::wrongMovesAreConflicts()
{
    QFETCH(QString, status);
    QFETCH(QString, action);
    ServiceFixture& f = sharedDemoService();
    Kasbon k(f);
    // Each row uses the shared service and a new advance brought to status by the owner's steps.
    const std::string id = k.advanceIn(status.toStdString());
    const json before = k.detail(kOwner, id);
    QCOMPARE(q(before["status"]), status);

    // The body carries a long enough reason and a valid amount, so the action's input checks pass
    // and only the status can refuse it, with 409 INVALID_STATUS.
    const auto answer = k.act(kOwner, id, action.toStdString(),
                              {{"reason", "Alasan cukup panjang"}, {"amount", 1000}});
    QCOMPARE(answer.status, 409);
    QCOMPARE(answer.code(), QString("INVALID_STATUS"));
    QVERIFY(!answer.text(json::json_pointer("/error/message")).isEmpty());
    // The whole detail, ledger included, is compared as dumped text, so any write at all would
    // show.
    QCOMPARE(QString::fromStdString(k.detail(kOwner, id).dump()),
             QString::fromStdString(before.dump()));
}

void CashAdvancesTest::nobodyDecidesOnHisOwnAdvance()
{
    ServiceFixture& f = sharedDemoService();
    Kasbon k(f);
    // The supervisor may approve and reject, but not his own request.
    const std::string mine =
        k.create(kSupervisor, {{"amount", 300000}, {"reason", "Biaya sekolah"}})
            .body["advance"]["id"];
    // Each attempt answers 403 FORBIDDEN, not 409, and the advance stays requested.
    for (const char* action : {"approve", "reject"}) {
        const auto answer = k.act(kSupervisor, mine, action, {{"reason", "Tidak perlu"}});
        QCOMPARE(answer.status, 403);
        QCOMPARE(answer.code(), QString("FORBIDDEN"));
    }
    QCOMPARE(q(k.detail(kSupervisor, mine)["status"]), QString("requested"));

    // The owner holds every permission, yet neither pays out nor collects his own.
    const std::string owners =
        k.create(kOwner, {{"amount", 200000}, {"reason", "Keperluan pribadi"}})
            .body["advance"]["id"];
    // Another member approves it, so only the payout meets the own-advance rule; paying his own
    // debts through the employee-wide payment path is refused with 403 as well.
    QCOMPARE(k.act(kSupervisor, owners, "approve").status, 200);
    const auto disburse = k.act(kOwner, owners, "disburse");
    QCOMPARE(disburse.status, 403);
    QCOMPARE(disburse.text(json::json_pointer("/error/message")),
             QString("Kamu tidak bisa mencairkan kasbonmu sendiri."));
    const auto payAll = f.post("/api/cash-advances/employees/" + k.employeeId(kOwner) + "/payments",
                               {{"amount", 1000}}, k.token(kOwner));
    QCOMPARE(payAll.status, 403);
    QCOMPARE(q(k.detail(kOwner, owners)["status"]), QString("approved"));
}

void CashAdvancesTest::cancelRules_data()
{
    QTest::addColumn<QString>("borrower");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("canceller");
    QTest::addColumn<int>("expected");
    // Names become demo sign-ins by appending the demo domain; the rows cover the borrower before
    // and after approval, a colleague, the supervisor on another's and on his own advance, and a
    // cashier.
    QTest::newRow("borrower withdraws his request") << "budi"
                                                    << "requested"
                                                    << "budi" << 200;
    QTest::newRow("borrower after approval") << "budi"
                                             << "approved"
                                             << "budi" << 403;
    QTest::newRow("colleague") << "sari"
                               << "requested"
                               << "budi" << 403;
    QTest::newRow("supervisor on an approved one") << "budi"
                                                   << "approved"
                                                   << "supervisor" << 200;
    QTest::newRow("supervisor on his own request") << "supervisor"
                                                   << "requested"
                                                   << "supervisor" << 200;
    QTest::newRow("cashier without decision rights") << "budi"
                                                     << "requested"
                                                     << "kasir" << 403;
}

void CashAdvancesTest::cancelRules()
{
    QFETCH(QString, borrower);
    QFETCH(QString, status);
    QFETCH(QString, canceller);
    QFETCH(int, expected);
    ServiceFixture& f = sharedDemoService();
    Kasbon k(f);
    const auto email = [](const QString& who) { return who.toStdString() + "@bengkel-maju.test"; };
    const std::string id = k.advanceIn(status.toStdString(), email(borrower));
    // The padded reason must be stored trimmed on success; on refusal the status stays and
    // cancellationReason stays null.
    const auto answer =
        k.act(email(canceller), id, "cancel", {{"reason", "  Sudah tidak perlu  "}});
    QCOMPARE(answer.status, expected);
    const json after = k.detail(kOwner, id);
    if (expected == 200) {
        QCOMPARE(q(after["status"]), QString("cancelled"));
        QCOMPARE(q(after["cancellationReason"]), QString("Sudah tidak perlu"));
    } else {
        QCOMPARE(q(after["status"]), status);
        QVERIFY(after["cancellationReason"].is_null());
    }
}

void CashAdvancesTest::validation_data()
{
    QTest::addColumn<QString>("call"); // create, reject, cancel, payment
    QTest::addColumn<QByteArray>("body");
    // Bodies are kept as dumped bytes and sent unchanged through postRaw.
    const auto row = [](const char* name, const char* call, const json& body) {
        QTest::newRow(name) << QString(call) << QByteArray::fromStdString(body.dump());
    };
    row("amount zero", "create", {{"amount", 0}, {"reason", "Beli ban"}});
    row("amount negative", "create", {{"amount", -5000}, {"reason", "Beli ban"}});
    row("amount with cents", "create", {{"amount", 1500.5}, {"reason", "Beli ban"}});
    row("amount as text", "create", {{"amount", "150000"}, {"reason", "Beli ban"}});
    row("amount missing", "create", {{"reason", "Beli ban"}});
    // 5'000'000'000'000 is whole and positive yet refused, so create bounds the amount from above.
    row("amount absurd", "create", {{"amount", 5'000'000'000'000LL}, {"reason", "Beli ban"}});
    // "  ab  " trims to two characters and is refused.
    row("reason short after trimming", "create", {{"amount", 1000}, {"reason", "  ab  "}});
    row("reason missing", "create", {{"amount", 1000}});
    row("reason not text", "create", {{"amount", 1000}, {"reason", 12345}});
    row("reject without reason", "reject", json::object());
    row("cancel with short reason", "cancel", {{"reason", " x "}});
    row("payment of zero", "payment", {{"amount", 0}});
    row("payment with cents", "payment", {{"amount", 10.25}});
}

void CashAdvancesTest::validation()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, body);
    ServiceFixture& f = sharedDemoService();
    Kasbon k(f);
    const int before = count(f.service().database(), "SELECT COUNT(*) FROM cash_advances");
    HttpAnswer answer;
    std::string id;
    // Create rows post as kBudi and compare the table's row count; other rows need an advance,
    // disbursed for payments and requested for reject and cancel, acted on by the owner.
    if (call == "create") {
        answer = f.postRaw("/api/cash-advances", body.toStdString(), k.token(kBudi));
    } else {
        id = k.advanceIn(call == "payment" ? "disbursed" : "requested");
        const std::string action = call == "payment" ? "payments" : call.toStdString();
        answer = f.postRaw("/api/cash-advances/" + id + "/" + action, body.toStdString(),
                           k.token(kOwner));
    }
    QCOMPARE(answer.status, 400);
    QCOMPARE(answer.code(), QString("VALIDATION"));
    QVERIFY(!answer.text(json::json_pointer("/error/message")).isEmpty());
    if (call == "create") {
        QCOMPARE(count(f.service().database(), "SELECT COUNT(*) FROM cash_advances"), before);
    } else {
        const json after = k.detail(kOwner, id);
        QCOMPARE(q(after["status"]),
                 call == "payment" ? QString("disbursed") : QString("requested"));
        // A disbursed advance already holds one ledger entry, the payout, so a refused payment
        // leaves the count at 1; a requested one has none.
        QCOMPARE(after["ledger"].size(), std::size_t(call == "payment" ? 1 : 0));
    }
}

void CashAdvancesTest::paymentAboveRemainderIsRefused()
{
    ServiceFixture& f = sharedDemoService();
    Kasbon k(f);
    // advanceIn paid half of 500000, leaving 250000.
    const std::string id = k.advanceIn("partially_paid", kBudi, 500000);
    QCOMPARE(n(k.detail(kOwner, id)["remainingAmount"]), 250000);

    // 250001 is one rupiah above the remainder; the message names the remainder formatted as
    // Rp250.000.
    const auto answer = k.act(kOwner, id, "payments", {{"amount", 250001}});
    QCOMPARE(answer.status, 409);
    QCOMPARE(answer.code(), QString("AMOUNT_EXCEEDS_REMAINING"));
    QCOMPARE(answer.text(json::json_pointer("/error/message")),
             QString("Jumlah tidak boleh melebihi sisa (Rp250.000)."));
    const json after = k.detail(kOwner, id);
    QCOMPARE(n(after["remainingAmount"]), 250000);
    // Two entries, the payout and the half payment, with nothing added by the refusal.
    QCOMPARE(after["ledger"].size(), std::size_t(2));
}

void CashAdvancesTest::payAllSpreadsOldestFirst()
{
    // A fresh fixture whose clock is moved a day at a time so the three advances fall on different
    // dates.
    ServiceFixture f(Seed::Demo);
    Kasbon k(f);
    const std::string sari = k.employeeId(kSari);
    // Sari's seeded advances owe nothing; these three are hers, a day apart.
    const std::string oldest = k.advanceIn("partially_paid", kSari, 300000); // owes 150 000
    // 86'400'000 ms is one day, so each later advance's localDate is a day after the one before.
    f.clock.advanceMs(86'400'000);
    // middle owes 200000 and newest 400000, so with oldest's 150000 the total owed is 750000.
    const std::string middle = k.advanceIn("disbursed", kSari, 200000);
    f.clock.advanceMs(86'400'000);
    const std::string newest = k.advanceIn("disbursed", kSari, 400000);
    const std::string path = "/api/cash-advances/employees/" + sari + "/payments";

    // 250000 settles oldest's 150000 and puts the remaining 100000 on middle; newest is untouched
    // and 750000 - 250000 = 500000 stays outstanding.
    const auto paid = f.post(path, {{"amount", 250000}, {"note", "Bayar tunai"}}, k.token(kOwner));
    QCOMPARE(paid.status, 200);
    QCOMPARE(n(paid.body["outstandingTotal"]), 500000);
    QCOMPARE(paid.body["payments"].size(), std::size_t(2));
    QCOMPARE(q(paid.body["payments"][0]["advanceId"]), QString::fromStdString(oldest));
    QCOMPARE(n(paid.body["payments"][0]["amount"]), 150000);
    QCOMPARE(n(paid.body["payments"][1]["amount"]), 100000);

    const json a = k.detail(kOwner, oldest), b = k.detail(kOwner, middle),
               c = k.detail(kOwner, newest);
    QCOMPARE(q(a["status"]), QString("paid"));
    QCOMPARE(n(a["remainingAmount"]), 0);
    QCOMPARE(q(a["ledger"].back()["note"]), QString("Bayar tunai"));
    QCOMPARE(q(b["status"]), QString("partially_paid"));
    QCOMPARE(n(b["remainingAmount"]), 100000);
    QCOMPARE(q(c["status"]), QString("disbursed"));
    QCOMPARE(c["ledger"].size(), std::size_t(1));

    // limit=1 still reports the employee's whole outstandingTotal, read here by the supervisor.
    const auto outstanding =
        f.get("/api/cash-advances?limit=1&employeeId=" + sari, k.token(kSupervisor));
    QCOMPARE(n(outstanding.body["outstandingTotal"]), 500000);

    // Paying exactly the rest settles everything.
    QCOMPARE(f.post(path, {{"amount", 500000}}, k.token(kOwner)).status, 200);
    QCOMPARE(q(k.detail(kOwner, newest)["status"]), QString("paid"));
}

void CashAdvancesTest::payAllRefusals_data()
{
    QTest::addColumn<QString>("employee"); // whose advances: sari, nobody (no debt), unknown
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    QTest::newRow("above the total")
        << "sari" << qint64(700001) << 409 << "AMOUNT_EXCEEDS_REMAINING";
    QTest::newRow("zero") << "sari" << qint64(0) << 400 << "VALIDATION";
    QTest::newRow("nothing owed") << "kasir" << qint64(1000) << 409 << "NOTHING_OWED";
    QTest::newRow("unknown employee") << "unknown" << qint64(1000) << 404 << "NOT_FOUND";
}

void CashAdvancesTest::payAllRefusals()
{
    QFETCH(QString, employee);
    QFETCH(qint64, amount);
    QFETCH(int, status);
    QFETCH(QString, code);
    // Each row gets a fresh fixture with two disbursed advances for kSari, 300000 and 400000,
    // owing 700000 in all.
    ServiceFixture f(Seed::Demo);
    Kasbon k(f);
    const std::string first = k.advanceIn("disbursed", kSari, 300000);
    const std::string second = k.advanceIn("disbursed", kSari, 400000);
    // kCashier owes nothing, and the last id is well formed but belongs to no employee, which
    // answers 404.
    const std::string target = employee == "sari"    ? k.employeeId(kSari)
                               : employee == "kasir" ? k.employeeId(kCashier)
                                                     : "00000000-0000-4000-8000-000000000000";
    const int ledger = count(f.service().database(), "SELECT COUNT(*) FROM cash_advance_ledger");

    const auto answer = f.post("/api/cash-advances/employees/" + target + "/payments",
                               {{"amount", amount}}, k.token(kOwner));
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.code(), code);
    // Only the row refused for exceeding the total has its message checked for the total formatted
    // as Rp700.000; the zero row passes through the second half of the ||.
    if (employee == "sari")
        QVERIFY(answer.text(json::json_pointer("/error/message")).contains("Rp700.000") ||
                code != "AMOUNT_EXCEEDS_REMAINING");
    // Refused means nothing was written, not even to the oldest advance.
    QCOMPARE(count(f.service().database(), "SELECT COUNT(*) FROM cash_advance_ledger"), ledger);
    QCOMPARE(n(k.detail(kOwner, first)["remainingAmount"]), 300000);
    QCOMPARE(n(k.detail(kOwner, second)["remainingAmount"]), 400000);
}

void CashAdvancesTest::countsAndTotalFollowTheScope_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>(
        "counts"); // requested approved disbursed partially_paid paid rejected cancelled pending
    QTest::addColumn<qint64>("outstanding");
    // Seeded: what budi (150 000) and agus (750 000 + 150 000) still owed was
    // deducted from last month's pay, which the demo marks paid; the helper
    // was lent 300 000 after it.
    QTest::newRow("staff sees the organization")
        << "supervisor" << 10 << "2 1 1 0 4 1 1 3" << qint64(300000);
    // In every row pending equals requested plus approved, and the first seven counts add up to
    // listed: 2+1+1+0+4+1+1 = 10.
    QTest::newRow("owner sees the organization")
        << "owner" << 10 << "2 1 1 0 4 1 1 3" << qint64(300000);
    QTest::newRow("employee sees his own") << "budi" << 3 << "1 0 0 0 1 0 1 1" << qint64(0);
    QTest::newRow("another employee") << "agus" << 3 << "0 0 0 0 2 1 0 0" << qint64(0);
    QTest::newRow("cashier without advances") << "kasir" << 0 << "0 0 0 0 0 0 0 0" << qint64(0);
}

void CashAdvancesTest::countsAndTotalFollowTheScope()
{
    QFETCH(QString, email);
    QFETCH(int, listed);
    QFETCH(QString, counts);
    QFETCH(qint64, outstanding);
    // A fresh fixture per row, so the seeded counts are exactly the ones the table states.
    ServiceFixture f(Seed::Demo);
    Kasbon k(f);
    const auto answer =
        f.get("/api/cash-advances?limit=200", k.token(email.toStdString() + "@bengkel-maju.test"));
    QCOMPARE(answer.status, 200);
    QCOMPARE(int(answer.body["advances"].size()), listed);
    QStringList got;
    for (const char* s : {"requested", "approved", "disbursed", "partially_paid", "paid",
                          "rejected", "cancelled", "pending"})
        got << QString::number(n(answer.body["counts"][s]));
    QCOMPARE(got.join(' '), counts);
    // counts.total equals the number of rows listed with limit=200.
    QCOMPARE(n(answer.body["counts"]["total"]), qint64(listed));
    QCOMPARE(n(answer.body["outstandingTotal"]), outstanding);

    // The home screen's call: one row, the same counts and total.
    const auto home =
        f.get("/api/cash-advances?limit=1", k.token(email.toStdString() + "@bengkel-maju.test"));
    // std::min covers the cashier, who has no rows at all.
    QCOMPARE(int(home.body["advances"].size()), std::min(listed, 1));
    QCOMPARE(QString::fromStdString(home.body["counts"].dump()),
             QString::fromStdString(answer.body["counts"].dump()));
    QCOMPARE(n(home.body["outstandingTotal"]), outstanding);
}

void CashAdvancesTest::filtersNarrowTheList()
{
    ServiceFixture f(Seed::Demo);
    Kasbon k(f);
    const std::string& token = k.token(kSupervisor);
    const std::string agus = k.employeeId(kAgus);
    // today is the fixture clock's date in Asia/Jakarta and closes the date filter below.
    const std::string today = lumora::service::localDate("Asia/Jakarta", f.clock.nowMs());

    const auto all = f.get("/api/cash-advances", token).body["advances"];
    for (std::size_t i = 1; i < all.size(); ++i) // newest first
        QVERIFY(q(all[i - 1]["localDate"]) >= q(all[i]["localDate"]));

    const auto byEmployee = f.get("/api/cash-advances?employeeId=" + agus, token).body;
    QCOMPARE(byEmployee["advances"].size(), std::size_t(3));
    QCOMPARE(n(byEmployee["outstandingTotal"]), 0);

    // Status narrows the rows but not the counts.
    const auto paid = f.get("/api/cash-advances?status=paid", token).body;
    // status=paid lists four rows while counts still show both seeded requests.
    QCOMPARE(paid["advances"].size(), std::size_t(4));
    QCOMPARE(n(paid["counts"]["requested"]), 2);

    // The last ten days: the two requests, the approval, agus' disbursed one
    // (settled by last month's pay) and the helper's.
    const auto recent =
        f.get("/api/cash-advances?from=" + lumora::service::addDays(today, -10) + "&to=" + today,
              token)
            .body;
    // Five rows fall between ten days before today and today, and only the helper's 300000 is
    // still owed.
    QCOMPARE(recent["advances"].size(), std::size_t(5));
    QCOMPARE(n(recent["outstandingTotal"]), 300000);

    // Each value is refused with 400 VALIDATION: an unknown status, a day that does not exist, a
    // limit of 0, 501 or text, and a date not written year first.
    for (const std::string bad : {"status=lunas", "from=2024-02-30", "limit=0", "limit=abc",
                                  "limit=501", "to=01-06-2024"}) {
        const auto refused = f.get("/api/cash-advances?" + bad, token);
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.code(), QString("VALIDATION"));
    }
}

void CashAdvancesTest::ownViewSeesOnlyOwnAdvances()
{
    ServiceFixture f(Seed::Demo);
    Kasbon k(f);
    const std::string sarisAdvance = k.advanceIn("requested", kSari);
    const std::string budisAdvance = k.advanceIn("requested", kBudi);

    // Another employee's advance answers 404 with the not-found message, while the supervisor
    // reads the same advance.
    const auto refused = f.get("/api/cash-advances/" + sarisAdvance, k.token(kBudi));
    QCOMPARE(refused.status, 404);
    QCOMPARE(refused.text(json::json_pointer("/error/message")),
             QString("Kasbon tidak ditemukan."));
    QCOMPARE(f.get("/api/cash-advances/" + budisAdvance, k.token(kBudi)).status, 200);
    QCOMPARE(f.get("/api/cash-advances/" + sarisAdvance, k.token(kSupervisor)).status, 200);

    // Naming someone else in the filter does not widen the own view.
    const auto other =
        f.get("/api/cash-advances?employeeId=" + k.employeeId(kSari), k.token(kBudi)).body;
    // The filter for kSari narrows the own view to nothing instead of returning her rows.
    QCOMPARE(other["advances"].size(), std::size_t(0));
    QCOMPARE(n(other["outstandingTotal"]), 0);
}

void CashAdvancesTest::recordingForAnotherEmployee_data()
{
    QTest::addColumn<QString>("recorder");
    QTest::addColumn<QString>("borrower"); // sari, nonaktif, unknown, self
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    QTest::newRow("supervisor for sari") << "supervisor"
                                         << "sari" << 201 << "";
    QTest::newRow("owner for himself by id") << "owner"
                                             << "self" << 201 << "";
    QTest::newRow("disabled employee") << "supervisor"
                                       << "nonaktif" << 409 << "EMPLOYEE_DISABLED";
    QTest::newRow("unknown employee") << "supervisor"
                                      << "unknown" << 404 << "NOT_FOUND";
    QTest::newRow("mechanic for a colleague") << "budi"
                                              << "sari" << 403 << "FORBIDDEN";
    QTest::newRow("cashier for a colleague") << "kasir"
                                             << "sari" << 403 << "FORBIDDEN";
}

void CashAdvancesTest::recordingForAnotherEmployee()
{
    QFETCH(QString, recorder);
    QFETCH(QString, borrower);
    QFETCH(int, status);
    QFETCH(QString, code);
    ServiceFixture& f = sharedDemoService();
    Kasbon k(f);
    const std::string recorderEmail = recorder.toStdString() + "@bengkel-maju.test";
    // The default is a well-formed id that belongs to no employee, which the unknown row keeps.
    std::string employeeId = "00000000-0000-4000-8000-000000000000";
    if (borrower == "self")
        employeeId = k.employeeId(recorderEmail);
    else if (borrower == "nonaktif") {
        // The disabled employee's id is read straight from the employees table by display name,
        // with the database lock held only inside this branch.
        auto db = f.service().database().lock();
        employeeId = db->execAndGet("SELECT id FROM employees WHERE display_name = 'Joko Prasetyo'")
                         .getString();
    } else if (borrower != "unknown")
        employeeId = k.employeeId(borrower.toStdString() + "@bengkel-maju.test");

    // employeeId in the body records the advance for that employee, who then owns a requested
    // advance as if he had asked himself.
    const auto answer =
        k.create(recorderEmail,
                 {{"amount", 150000}, {"reason", "Dicatat atasan"}, {"employeeId", employeeId}});
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.code(), code);
    if (status == 201) {
        QCOMPARE(q(answer.body["advance"]["employeeId"]), QString::fromStdString(employeeId));
        QCOMPARE(q(answer.body["advance"]["status"]), QString("requested"));
    }
}

void CashAdvancesTest::otherOrganizationsAdvancesAreUnknown()
{
    ServiceFixture f(Seed::Demo);
    Kasbon k(f);
    const std::string maju = k.advanceIn("disbursed", kBudi);
    const std::string budi = k.employeeId(kBudi);

    // A new account founds a second organization, in which it holds every permission.
    const std::string wati = f.signUp("Wati Susanti", "wati@contoh.id");
    QCOMPARE(
        f.post("/api/organizations", {{"name", "Salon Wati"}, {"timezone", "Asia/Makassar"}}, wati)
            .status,
        201);
    const auto own =
        f.post("/api/cash-advances", {{"amount", 90000}, {"reason", "Beli gunting"}}, wati);
    QCOMPARE(own.status, 201);
    const std::string watis = own.body["advance"]["id"];

    // Wati owns every permission in her salon, and none of that reaches Bengkel Maju.
    for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
             {"GET", "/api/cash-advances/" + maju},
             {"POST", "/api/cash-advances/" + maju + "/approve"},
             {"POST", "/api/cash-advances/" + maju + "/cancel"},
             {"POST", "/api/cash-advances/" + maju + "/disburse"},
             {"POST", "/api/cash-advances/" + maju + "/payments"},
             {"POST", "/api/cash-advances/employees/" + budi + "/payments"}}) {
        // Every call on a demo advance or demo employee from the salon answers 404, whatever the
        // action.
        const auto answer = method == "GET"
                                ? f.get(path, wati)
                                : f.post(path, {{"amount", 1000}, {"reason", "Coba-coba"}}, wati);
        QCOMPARE(answer.status, 404);
    }
    const auto recordForBudi =
        f.post("/api/cash-advances",
               {{"amount", 1000}, {"reason", "Coba-coba"}, {"employeeId", budi}}, wati);
    // Naming a demo employee when recording also answers 404, and the salon still counts only its
    // own advance.
    QCOMPARE(recordForBudi.status, 404);
    QCOMPARE(n(f.get("/api/cash-advances", wati).body["counts"]["total"]), 1);

    // The reverse holds too: the demo owner gets 404 for the salon's advance, and the demo advance
    // is still disbursed with its full 500000 owed.
    QCOMPARE(f.get("/api/cash-advances/" + watis, k.token(kOwner)).status, 404);
    QCOMPARE(k.act(kOwner, watis, "approve").status, 404);
    QCOMPARE(q(k.detail(kOwner, maju)["status"]), QString("disbursed"));
    QCOMPARE(n(k.detail(kOwner, maju)["remainingAmount"]), 500000);
}

void CashAdvancesTest::signedOutAndForbidden_data()
{
    QTest::addColumn<QString>("email"); // "" signed out
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path"); // {id}: a requested advance of budi
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    QTest::newRow("list signed out") << ""
                                     << "GET"
                                     << "/api/cash-advances" << 401 << "UNAUTHORIZED";
    QTest::newRow("create signed out") << ""
                                       << "POST"
                                       << "/api/cash-advances" << 401 << "UNAUTHORIZED";
    QTest::newRow("approve signed out")
        << ""
        << "POST"
        << "/api/cash-advances/{id}/approve" << 401 << "UNAUTHORIZED";
    QTest::newRow("employees signed out") << ""
                                          << "GET"
                                          << "/api/employees" << 401 << "UNAUTHORIZED";
    QTest::newRow("cashier approves") << "kasir"
                                      << "POST"
                                      << "/api/cash-advances/{id}/approve" << 403 << "FORBIDDEN";
    QTest::newRow("colleague rejects") << "sari"
                                       << "POST"
                                       << "/api/cash-advances/{id}/reject" << 403 << "FORBIDDEN";
    QTest::newRow("supervisor disburses")
        << "supervisor"
        << "POST"
        << "/api/cash-advances/{id}/disburse" << 403 << "FORBIDDEN";
    QTest::newRow("disabled member lists") << "nonaktif"
                                           << "GET"
                                           << "/api/cash-advances" << 403 << "ACCOUNT_DISABLED";
    QTest::newRow("mechanic lists employees") << "budi"
                                              << "GET"
                                              << "/api/employees" << 403 << "FORBIDDEN";
    QTest::newRow("operator lists advances") << "operator"
                                             << "GET"
                                             << "/api/cash-advances" << 403 << "NO_ORGANIZATION";
}

void CashAdvancesTest::signedOutAndForbidden()
{
    QFETCH(QString, email);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, code);
    ServiceFixture& f = sharedDemoService();
    Kasbon k(f);
    const std::string id = k.advanceIn("requested", kBudi);
    std::string token;
    // The operator account belongs to no organization, so its calls get NO_ORGANIZATION.
    if (email == "operator")
        token = k.token("operator@lumora.test");
    else if (!email.isEmpty())
        token = k.token(email.toStdString() + "@bengkel-maju.test");
    // QString::replace changes path itself and returns it, so target holds the filled-in path.
    const std::string target = path.replace("{id}", QString::fromStdString(id)).toStdString();
    const auto answer = method == "GET"
                            ? f.get(target, token)
                            : f.post(target, {{"amount", 1000}, {"reason", "Coba dulu"}}, token);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.code(), code);
    // Whatever the refusal, the advance made for this row is still requested.
    QCOMPARE(q(k.detail(kOwner, id)["status"]), QString("requested"));
}

void CashAdvancesTest::concurrentDisbursementsPayOutOnce()
{
    ServiceFixture& f = sharedDemoService();
    Kasbon k(f);
    const std::string token = k.token(kOwner);
    // Five rounds of four simultaneous disbursements of one approved advance; the amount 100000 +
    // round makes each round's ledger entry distinct.
    for (int round = 0; round < 5; ++round) {
        const std::string id = k.advanceIn("approved", kAgus, 100000 + round);
        std::atomic<int> succeeded{0};
        std::atomic<int> conflicts{0};
        std::vector<std::thread> racers;
        for (int i = 0; i < 4; ++i) {
            racers.emplace_back([&] {
                // Each thread opens its own httplib client to the fixture's port, so the four
                // requests can reach the service at the same time.
                httplib::Client client("127.0.0.1", f.port());
                const auto res =
                    client.Post("/api/cash-advances/" + id + "/disburse",
                                {{"Authorization", "Bearer " + token}}, "{}", "application/json");
                // A failed connection or any other status counts as neither, which then breaks the
                // 1 and 3 totals.
                if (res && res->status == 200)
                    ++succeeded;
                else if (res && res->status == 409)
                    ++conflicts;
            });
        }
        for (auto& t : racers)
            t.join();
        QCOMPARE(succeeded.load(), 1);
        QCOMPARE(conflicts.load(), 3);
        const json advance = k.detail(kOwner, id);
        // Exactly one payout entry with the round's amount, and remainingAmount equal to it, so
        // the three refused racers wrote nothing.
        QCOMPARE(ledgerTypes(advance),
                 QStringList({"advance_disbursement " + QString::number(100000 + round)}));
        QCOMPARE(n(advance["remainingAmount"]), qint64(100000 + round));
    }
}

void CashAdvancesTest::employeeListForTheChooser()
{
    ServiceFixture f(Seed::Demo);
    Kasbon k(f);
    const auto answer = f.get("/api/employees", k.token(kSupervisor));
    QCOMPARE(answer.status, 200);
    // Keyed by display name, so the checks below find each employee whatever order the list comes
    // in.
    QMap<QString, json> byName;
    for (const auto& e : answer.body["employees"])
        byName[q(e["displayName"])] = e;
    QCOMPARE(byName.size(), 8); // the demo logins' staff and the helper without a login
    const json& budi = byName["Budi Santoso"];
    QCOMPARE(q(budi["id"]), QString::fromStdString(k.employeeId(kBudi)));
    QCOMPARE(q(budi["status"]), QString("active"));
    QCOMPARE(q(budi["branch"]["name"]), QString("Cabang Utama"));
    QCOMPARE(q(budi["role"]["name"]), QString("Mekanik"));
    QCOMPARE(budi["countsAsStaff"].get<bool>(), true);
    QCOMPARE(budi["attendanceRequired"].get<bool>(), true);
    QCOMPARE(q(budi["employeeCode"]), QString("BM-04"));
    QCOMPARE(q(byName["Sari Wulandari"]["branch"]["name"]), QString("Cabang Timur"));
    // The disabled employee is still listed, with status disabled.
    QCOMPARE(q(byName["Joko Prasetyo"]["status"]), QString("disabled"));
    // The answer also carries the organization's branches and roles for the chooser: two and four
    // in the demo.
    QCOMPARE(answer.body["branches"].size(), std::size_t(2));
    QCOMPARE(answer.body["roles"].size(), std::size_t(4));

    // Another organization's staff never shows.
    const std::string wati = f.signUp("Wati Susanti", "wati@contoh.id");
    f.post("/api/organizations", {{"name", "Salon Wati"}, {"timezone", "Asia/Jakarta"}}, wati);
    const auto salon = f.get("/api/employees", wati).body["employees"];
    // A new organization lists only its founder.
    QCOMPARE(salon.size(), std::size_t(1));
    QCOMPARE(q(salon[0]["displayName"]), QString("Wati Susanti"));
}

void CashAdvancesTest::demoAdvancesAreConsistent()
{
    ServiceFixture f(Seed::Demo);
    Kasbon k(f);
    // Every seeded advance must be dated within the 31 days up to the fixture's local date.
    const std::string today = lumora::service::localDate("Asia/Jakarta", f.clock.nowMs());
    const auto list = f.get("/api/cash-advances", k.token(kOwner)).body["advances"];
    QSet<QString> statuses;
    QSet<QString> borrowers;
    for (const auto& row : list) {
        const json a = k.detail(kOwner, row["id"]);
        const QString status = q(a["status"]);
        statuses << status;
        borrowers << q(a["employeeDisplayName"]);
        QVERIFY(q(a["localDate"]) <= QString::fromStdString(today));
        QVERIFY(q(a["localDate"]) >= QString::fromStdString(lumora::service::addDays(today, -31)));
        const bool disbursed =
            status == "disbursed" || status == "partially_paid" || status == "paid";
        // Advances never paid out have an empty ledger and owe 0.
        if (!disbursed) {
            QCOMPARE(a["ledger"].size(), std::size_t(0));
            QCOMPARE(n(a["remainingAmount"]), 0);
            continue;
        }
        // The ledger explains the balance: one payout, then repayments in
        // cash or deducted from pay.
        qint64 repaid = 0;
        QCOMPARE(q(a["ledger"][0]["type"]), QString("advance_disbursement"));
        QCOMPARE(n(a["ledger"][0]["amount"]), n(a["requestedAmount"]));
        for (std::size_t i = 1; i < a["ledger"].size(); ++i) {
            const QString type = q(a["ledger"][i]["type"]);
            QVERIFY2(type == "manual_payment" || type == "payroll_deduction", qPrintable(type));
            repaid += n(a["ledger"][i]["amount"]);
        }
        // Remaining is requested minus all repayments; paid exactly when that is 0, partially_paid
        // exactly when something was repaid and something is still owed.
        QCOMPARE(n(a["remainingAmount"]), n(a["requestedAmount"]) - repaid);
        QCOMPARE(status == "paid", n(a["remainingAmount"]) == 0);
        QCOMPARE(status == "partially_paid", repaid > 0 && n(a["remainingAmount"]) > 0);
    }
    // Last month's pay, marked paid by the demo, settled every advance paid
    // out before it; the helper's came after.
    QCOMPARE(statuses, (QSet<QString>{"requested", "approved", "disbursed", "paid", "rejected",
                                      "cancelled"}));
    QCOMPARE(borrowers,
             (QSet<QString>{"Budi Santoso", "Sari Wulandari", "Agus Setiawan", "Rina Marlina",
                            "Rudi Hartono"}));

    // Seeding again adds nothing.
    const int advances = count(f.service().database(), "SELECT COUNT(*) FROM cash_advances");
    // Runs the same demo seed a second time on the same database and clock; the count of advances
    // must not change.
    runDemoSeed(f.service().database(), f.service().services().passwords, f.clock,
                ServiceFixture::kDemoPassword);
    QCOMPARE(count(f.service().database(), "SELECT COUNT(*) FROM cash_advances"), advances);
}

QTEST_GUILESS_MAIN(CashAdvancesTest)
#include "tst_cash_advances.moc"
