/*
 * Drives the HTTP service through a ServiceFixture seeded with demo data and checks the audit
 * trail it writes. Every accepted change must add exactly one entry with the expected action, and
 * every refused request must add none. Each entry must keep its actor, reason and before/after
 * snapshots, the list endpoint must derive and validate its date range, and only the
 * organization's owner may read the log, which nothing can rewrite. All slots share one fixture
 * created in initTestCase, and ids kept by the data rows are read by the later slots. The slots
 * must therefore run in their declared order, which is QtTest's order.
 */
#include "tests/service/service_fixture.h"

#include <QtTest>
#include <map>

using nlohmann::json;
using namespace lumora::service;
using namespace demo;

namespace {

QString q(const json& value)
{
    // A missing, null or non-string field yields an empty QString, so such a field fails the
    // comparison instead of throwing.
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

int entries(ServiceFixture& f)
{
    // Counts rows in the store itself, independent of the list endpoint's filters and limits.
    auto db = f.service().database().lock();
    return db->execAndGet("SELECT COUNT(*) FROM audit_logs").getInt();
}

// A business of its own, to look at the demo organization from outside.
std::string strangerToken(ServiceFixture& f)
{
    // Signs up a new user and creates a second organization with the token, so that user belongs
    // to a different business than the demo data.
    const std::string token = f.signUp("Pemilik Lain", "lain@contoh.id");
    f.post("/api/organizations", {{"name", "Usaha Lain"}, {"timezone", "Asia/Jakarta"}}, token);
    return token;
}

} // namespace

class AuditTrailTest : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void oneEntryPerChangeNoneWhenRefused_data();
    void oneEntryPerChangeNoneWhenRefused();
    void entryKeepsActorReasonAndSnapshots();
    void listFiltersAndRange_data();
    void listFiltersAndRange();
    void readOnlyAndOwnOrganizationOnly();

  private:
    // Steps run in order on one service; a step may keep the id its answer
    // names under a key that later steps put in their paths as {key}.
    std::unique_ptr<ServiceFixture> f;
    // Ids kept between steps, filled by initTestCase, by the first data row and by rows with a
    // keep column.
    std::map<std::string, std::string> ids;

    std::string path(std::string text) const
    {
        // Every occurrence of each key is replaced. A {key} with no stored id stays in the path as
        // literal text.
        for (const auto& [key, value] : ids) {
            const std::string mark = "{" + key + "}";
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.replace(at, mark.size(), value);
        }
        return text;
    }
};

void AuditTrailTest::initTestCase()
{
    f = std::make_unique<ServiceFixture>(Seed::Demo);
    // Employee ids come from /api/me for each demo user.
    ids["budi"] = f->get("/api/me", f->token(kBudi)).body["employee"]["id"];
    ids["sari"] = f->get("/api/me", f->token(kSari)).body["employee"]["id"];
}

// Rows run in order against the same data, and each builds on the last. The branch is created
// before it is archived. The 300,000 advance is requested, approved, refused a second approval,
// disbursed and refused a 900,000 payment. It then takes 100,000, and the employee-wide payment
// covers the remaining 200,000. The sale is created, refused a two-letter void reason, voided and
// then refused an edit. "disable self" needs {owner}, which the test slot fills before its first
// row.
void AuditTrailTest::oneEntryPerChangeNoneWhenRefused_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("action"); // "" when nothing may be written
    QTest::addColumn<QString>("keep");   // "object/id" of the answer to keep, as "key=pointer"

    const QString owner = QString::fromStdString(kOwner);
    const QString budi = QString::fromStdString(kBudi);
    const QString kasir = QString::fromStdString(kCashier);
    QTest::newRow("rename organization")
        << owner << "PATCH" << "/api/organizations/current" << R"({"name":"Bengkel Maju Jaya"})"
        << 200 << "organization.update" << "";
    QTest::newRow("name too short") << owner << "PATCH" << "/api/organizations/current"
                                    << R"({"name":"X"})" << 400 << "" << "";
    QTest::newRow("new branch") << owner << "POST" << "/api/branches"
                                << R"({"name":"Cabang Barat","timezone":"Asia/Jakarta"})" << 201
                                << "branch.create" << "branch=/branch/id";
    QTest::newRow("branch without right")
        << budi << "POST" << "/api/branches" << R"({"name":"Cabang Liar","timezone":"Asia/Jakarta"})"
        << 403 << "" << "";
    QTest::newRow("archive branch") << owner << "PATCH" << "/api/branches/{branch}"
                                    << R"({"isActive":false})" << 200 << "branch.archive" << "";
    QTest::newRow("request advance")
        << budi << "POST" << "/api/cash-advances" << R"({"amount":300000,"reason":"Biaya sekolah"})"
        << 201 << "cash_advance.request" << "advance=/advance/id";
    QTest::newRow("approve") << owner << "POST" << "/api/cash-advances/{advance}/approve" << "{}"
                             << 200 << "cash_advance.approve" << "";
    QTest::newRow("approve twice") << owner << "POST" << "/api/cash-advances/{advance}/approve"
                                   << "{}" << 409 << "" << "";
    QTest::newRow("disburse") << owner << "POST" << "/api/cash-advances/{advance}/disburse" << "{}"
                              << 200 << "cash_advance.disburse" << "";
    QTest::newRow("payment over remainder")
        << owner << "POST" << "/api/cash-advances/{advance}/payments" << R"({"amount":900000})"
        << 409 << "" << "";
    QTest::newRow("payment") << owner << "POST" << "/api/cash-advances/{advance}/payments"
                             << R"({"amount":100000})" << 200 << "cash_advance.payment" << "";
    QTest::newRow("pay all") << owner << "POST" << "/api/cash-advances/employees/{budi}/payments"
                             << R"({"amount":200000})" << 200 << "cash_advance.payment" << "";
    QTest::newRow("till sale") << kasir << "POST" << "/api/transactions"
                               << R"({"paymentType":"cash","amount":85000})" << 201
                               << "transaction.create" << "sale=/transaction/id";
    QTest::newRow("void without reason")
        << kasir << "POST" << "/api/transactions/{sale}/void" << R"({"reason":"ab"})" << 400 << ""
        << "";
    QTest::newRow("void") << kasir << "POST" << "/api/transactions/{sale}/void"
                          << R"({"reason":"Salah input"})" << 200 << "transaction.void" << "";
    QTest::newRow("edit voided sale") << kasir << "PATCH" << "/api/transactions/{sale}"
                                      << R"({"amount":1000})" << 409 << "" << "";
    QTest::newRow("employee phone") << owner << "PATCH" << "/api/employees/{sari}"
                                    << R"({"phone":"081299990000"})" << 200 << "employee.update"
                                    << "";
    QTest::newRow("disable") << owner << "POST" << "/api/employees/{sari}/disable" << "{}" << 200
                             << "employee.disable" << "";
    QTest::newRow("disable self") << owner << "POST" << "/api/employees/{owner}/disable" << "{}"
                                  << 403 << "" << "";
    QTest::newRow("enable") << owner << "POST" << "/api/employees/{sari}/enable" << "{}" << 200
                            << "employee.enable" << "";
}

void AuditTrailTest::oneEntryPerChangeNoneWhenRefused()
{
    QFETCH(QString, who);
    QFETCH(QString, method);
    QFETCH(QString, target);
    QFETCH(QString, body);
    QFETCH(int, status);
    QFETCH(QString, action);
    QFETCH(QString, keep);

    // initTestCase does not store the owner's id, so the first row fetches it once.
    if (!ids.count("owner"))
        ids["owner"] = f->get("/api/me", f->token(kOwner)).body["employee"]["id"];
    const int before = entries(*f);
    const HttpAnswer answer = f->send(method.toStdString(), path(target.toStdString()),
                                      body.toStdString(), f->token(who.toStdString()));
    QVERIFY2(answer.status == status, answer.raw.c_str());
    if (!keep.isEmpty()) {
        const auto parts = keep.split('=');
        // The keep column's right side is a JSON pointer into the answer body. at() throws if the
        // pointer is missing, and the conversion to a stored string throws if the value is not a
        // string.
        ids[parts[0].toStdString()] = answer.body.at(json::json_pointer(parts[1].toStdString()));
    }
    // Accepted changes add exactly one entry; refused ones add none, even when the request reached
    // the data.
    QCOMPARE(entries(*f), before + (action.isEmpty() ? 0 : 1));
    if (action.isEmpty())
        return;
    // limit=1 returns the newest entry only because the list is newest first.
    const json newest = f->get("/api/audit-logs?limit=1", f->token(kOwner)).body["logs"][0];
    QCOMPARE(q(newest["action"]), action);
}

void AuditTrailTest::entryKeepsActorReasonAndSnapshots()
{
    const std::string token = f->token(kOwner);
    // Relies on the void row of the earlier slot: across the whole run exactly one void was
    // accepted.
    const json list =
        f->get("/api/audit-logs?action=transaction.void&limit=5", token).body["logs"];
    QCOMPARE(list.size(), 1u);
    const HttpAnswer detail = f->get("/api/audit-logs/" + list[0]["id"].get<std::string>(), token);
    QCOMPARE(detail.status, 200);
    const json log = detail.body["log"];
    QCOMPARE(q(log["entityType"]), QString("transaction"));
    QCOMPARE(q(log["entityId"]), QString::fromStdString(ids["sale"]));
    QCOMPARE(q(log["reason"]), QString("Salah input"));
    QVERIFY(!q(log["actorDisplayName"]).isEmpty());
    QCOMPARE(q(log["before"]["status"]), QString("posted"));
    QCOMPARE(q(log["after"]["status"]), QString("voided"));

    // Something new has nothing before it.
    const json created =
        f->get("/api/audit-logs?action=branch.create&limit=1", token).body["logs"][0];
    const json createdLog =
        f->get("/api/audit-logs/" + created["id"].get<std::string>(), token).body["log"];
    // A creation has a null before-snapshot and, with no reason sent, a null reason.
    QVERIFY(createdLog["before"].is_null());
    QCOMPARE(q(createdLog["after"]["name"]), QString("Cabang Barat"));
    QVERIFY(createdLog["reason"].is_null());
}

// The fixture's today is the upper end when to is omitted. Without from, the range reaches back 13
// days before to, making fourteen days counting both ends. A from later than to, an impossible
// month and an oversized limit are refused with 400.
void AuditTrailTest::listFiltersAndRange_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("from"); // "" to skip the check
    QTest::addColumn<QString>("to");

    // The fixture's clock stands on 2024-06-01 (Jakarta).
    QTest::newRow("default: two weeks") << "" << 200 << "2024-05-19" << "2024-06-01";
    QTest::newRow("both dates") << "?from=2024-05-01&to=2024-05-31" << 200 << "2024-05-01"
                                << "2024-05-31";
    QTest::newRow("only to") << "?to=2024-05-10" << 200 << "2024-04-27" << "2024-05-10";
    QTest::newRow("only from") << "?from=2024-05-30" << 200 << "2024-05-30" << "2024-06-01";
    QTest::newRow("from after to") << "?from=2024-06-02&to=2024-06-01" << 400 << "" << "";
    QTest::newRow("not a date") << "?from=2024-13-01" << 400 << "" << "";
    QTest::newRow("limit too big") << "?limit=1000" << 400 << "" << "";
}

void AuditTrailTest::listFiltersAndRange()
{
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(QString, from);
    QFETCH(QString, to);
    const HttpAnswer answer = f->get("/api/audit-logs" + query.toStdString(), f->token(kOwner));
    QCOMPARE(answer.status, status);
    if (status != 200)
        return;
    // The answer echoes the range it used and the fixture's today.
    QCOMPARE(q(answer.body["from"]), from);
    QCOMPARE(q(answer.body["to"]), to);
    QCOMPARE(q(answer.body["today"]), QString("2024-06-01"));
}

void AuditTrailTest::readOnlyAndOwnOrganizationOnly()
{
    const std::string owner = f->token(kOwner);
    // Filtering by entity gives this advance's entries newest first. Only one payment entry is
    // expected, so the employee-wide payment row's entry is not filed under this advance's id.
    const json byEntity =
        f->get("/api/audit-logs?entityType=cash_advance&entityId=" + ids["advance"], owner)
            .body["logs"];
    QStringList actions;
    for (const auto& e : byEntity)
        actions << q(e["action"]);
    QCOMPARE(actions, QStringList({"cash_advance.payment", "cash_advance.disburse",
                                   "cash_advance.approve", "cash_advance.request"}));

    const std::string id = byEntity[0]["id"];
    // A cashier may not read the log at all. Another organization's owner gets 404, so foreign
    // entries look as if they do not exist.
    QCOMPARE(f->get("/api/audit-logs", f->token(kCashier)).status, 403);
    QCOMPARE(f->get("/api/audit-logs/" + id, strangerToken(*f)).status, 404);
    for (const char* method : {"PATCH", "PUT", "DELETE", "POST"})
        QVERIFY(f->send(method, "/api/audit-logs/" + id, "{}", owner).status >= 404);
    // Nothing in the store can rewrite history either.
    auto db = f->service().database().lock();
    // Even a direct UPDATE on the table must throw.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             db->exec("UPDATE audit_logs SET action = 'x' WHERE id = '" + id + "'"));
}

// Creates a QCoreApplication without any GUI.
QTEST_GUILESS_MAIN(AuditTrailTest)
#include "tst_audit_trail.moc"
