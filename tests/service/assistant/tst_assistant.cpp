/*
 * Tests the assistant endpoint at /mcp and the owner's management of assistant tokens. Assistant
 * holds one bearer token and sends JSON-RPC 2.0 requests with a rising id. ownerOfNewBusiness
 * signs up a user and creates a business, so a case starts with no tokens and no demo data;
 * createToken then issues a token through the owner API. The cases cover naming rules, the
 * five-token limit, hashed storage, revocation, which credential opens which route, suspension, a
 * first session against the demo business, isolation between businesses and JSON-RPC error codes.
 * All cases share one demo service, so each creates what it needs.
 */
#include "service/store/values.h"
#include "tests/service/service_fixture.h"

#include <QtTest>

using nlohmann::json;
using namespace lumora::service;

namespace {

// An assistant talking JSON-RPC to /mcp over HTTP, with one token.
class Assistant
{
  public:
    Assistant(ServiceFixture& f, std::string token) : f(f), token(std::move(token)) {}

    // Posts the body exactly as given, so malformed JSON and notifications can be sent unchanged.
    HttpAnswer send(const std::string& body) { return f.postRaw("/mcp", body, token); }

    json call(const std::string& method, const json& params = json::object())
    {
        // Each request takes the next id, starting at 1, so an answer carrying another id belongs
        // to a different request.
        const HttpAnswer answer =
            send(json{{"jsonrpc", "2.0"}, {"id", ++m_id}, {"method", method}, {"params", params}}
                     .dump());
        // A failed or mismatched answer is only logged. Its body is still returned so the calling
        // test's own checks report the failure.
        if (answer.status != 200 || answer.body.value("id", -1) != m_id)
            qWarning() << method.c_str() << answer.status << answer.raw.c_str();
        return answer.body;
    }

    json tool(const std::string& name, const json& arguments = json::object())
    {
        return call("tools/call", {{"name", name}, {"arguments", arguments}})["result"];
    }

    ServiceFixture& f;
    std::string token;

  private:
    // Request counter shared by every call made through this instance.
    int m_id = 0;
};

// A second business with its own owner, so token counts start at zero and
// nothing of the demo business is in sight.
std::string ownerOfNewBusiness(ServiceFixture& f, const std::string& email)
{
    // Returns the new owner's session token, not an assistant token.
    const std::string token = f.signUp("Wati Susanti", email);
    f.post("/api/organizations", {{"name", "Salon Wati"}, {"timezone", "Asia/Jakarta"}}, token);
    return token;
}

std::string createToken(ServiceFixture& f, const std::string& owner, const std::string& name)
{
    const HttpAnswer created = f.post("/api/mcp/tokens", {{"name", name}}, owner);
    // Any answer other than 201 yields an empty string, which callers test for.
    if (created.status != 201)
        return {};
    return created.body["token"].get<std::string>();
}

std::vector<std::string> names(const json& list, const char* field)
{
    std::vector<std::string> out;
    // Collects one string field from each element, in list order.
    for (const auto& item : list)
        out.push_back(item[field].get<std::string>());
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

class AssistantTest : public QObject
{
    Q_OBJECT

  private slots:
    void tokenNames_data();
    void tokenNames();
    void fiveActiveTokensAndOnlyDigestsAtRest();
    void onlyTheOwnerManagesTokens();
    void tokensOpenOnlyTheirOwnDoor();
    void suspendedBusinessClosesItsTokens();
    void scriptedAssistantReadsTheDemoBusiness();
    void eachBusinessSeesOnlyItself();
    void malformedCalls_data();
    void malformedCalls();
};

void AssistantTest::tokenNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::newRow("empty") << "" << 400;
    // Names are trimmed before the length check. Two spaces around one letter leave one character
    // and are refused; two characters pass.
    QTest::newRow("one character after trimming") << "  a  " << 400;
    QTest::newRow("two characters") << "ab" << 201;
    // Forty accented letters take 80 bytes in UTF-8 yet pass, while 41 plain letters fail, so the
    // limit is not counted in bytes.
    QTest::newRow("forty letters with accents") << QString(40, QChar(0xE9)) << 201;
    QTest::newRow("forty-one") << QString(41, 'x') << 400;
}

void AssistantTest::tokenNames()
{
    QFETCH(QString, name);
    QFETCH(int, status);
    ServiceFixture& f = sharedDemoService();
    // Static, so the sign-up and business creation run only on the first row and every row works
    // in that one business.
    static const std::string owner = ownerOfNewBusiness(f, "nama@contoh.test");
    const HttpAnswer answer = f.post("/api/mcp/tokens", {{"name", name.toStdString()}}, owner);
    QCOMPARE(answer.status, status);
    const json list = f.get("/api/mcp/tokens", owner).body["tokens"];
    // The list holds only this row's token, because a row that creates one deletes it again below.
    QCOMPARE(int(list.size()), status == 201 ? 1 : 0);
    if (status == 201) {
        QCOMPARE(QString::fromStdString(list[0]["name"]), name.trimmed());
        // Gone for good, so the next row starts from an empty list.
        auto db = f.service().database().lock();
        // Deletes the rows directly, finding the business through the membership of the user with
        // this case's email. Revoking through the API would leave the token listed.
        db->exec("DELETE FROM assistant_tokens WHERE organization_id = (SELECT organization_id"
                 " FROM memberships m JOIN users u ON u.id = m.user_id"
                 " WHERE u.email = 'nama@contoh.test')");
    }
}

void AssistantTest::fiveActiveTokensAndOnlyDigestsAtRest()
{
    ServiceFixture& f = sharedDemoService();
    const std::string owner = ownerOfNewBusiness(f, "batas@contoh.test");
    std::vector<std::string> secrets;
    for (int i = 1; i <= 5; ++i)
        secrets.push_back(createToken(f, owner, "Asisten " + std::to_string(i)));
    // All five tokens must be issued before the sixth is tried.
    QVERIFY(std::none_of(secrets.begin(), secrets.end(), [](auto& s) { return s.empty(); }));

    const HttpAnswer sixth = f.post("/api/mcp/tokens", {{"name", "Keenam"}}, owner);
    QCOMPARE(sixth.status, 409);
    QCOMPARE(sixth.code(), QString("TOKEN_LIMIT"));

    const json list = f.get("/api/mcp/tokens", owner).body["tokens"];
    QCOMPARE(int(list.size()), 5);
    for (const auto& t : list) {
        // The list carries no secret, no last use yet, and a prefix shorter than half the secret.
        QVERIFY(!t.contains("token"));
        QVERIFY(t["lastUsedAt"].is_null());
        QVERIFY(t["prefix"].get<std::string>().size() < secrets[0].size() / 2);
    }

    {
        auto db = f.service().database().lock();
        for (const std::string& secret : secrets) {
            // Exactly one stored row matches the SHA-256 hex digest of each secret.
            SQLite::Statement q(*db, "SELECT COUNT(*) FROM assistant_tokens WHERE token_hash = ?");
            q.bind(1, sha256Hex(secret));
            q.executeStep();
            QCOMPARE(q.getColumn(0).getInt(), 1);
            // Searches the concatenated hash, name and prefix for the plaintext secret, so no
            // stored column holds the whole secret.
            SQLite::Statement clear(*db, "SELECT COUNT(*) FROM assistant_tokens WHERE"
                                         " instr(token_hash || name || prefix, ?) > 0");
            clear.bind(1, secret);
            clear.executeStep();
            QCOMPARE(clear.getColumn(0).getInt(), 0);
        }
    }

    // A revoked token frees its place and stays listed as revoked.
    const std::string firstId = list[0]["id"];
    QCOMPARE(f.send("DELETE", "/api/mcp/tokens/" + firstId, "", owner).status, 200);
    // A second revocation of the same id answers 404.
    QCOMPARE(f.send("DELETE", "/api/mcp/tokens/" + firstId, "", owner).status, 404);
    QVERIFY(!createToken(f, owner, "Pengganti").empty());
    const json after = f.get("/api/mcp/tokens", owner).body["tokens"];
    // Six tokens are listed and five are unrevoked. The revoked one stays in the list, and the
    // replacement took the place it freed.
    QCOMPARE(int(after.size()), 6);
    QCOMPARE(int(std::count_if(after.begin(), after.end(),
                               [](const json& t) { return t["revokedAt"].is_null(); })),
             5);
}

void AssistantTest::onlyTheOwnerManagesTokens()
{
    ServiceFixture& f = sharedDemoService();
    for (const std::string& who : {demo::kSupervisor, demo::kCashier, demo::kBudi}) {
        const std::string token = f.token(who);
        QCOMPARE(f.get("/api/mcp/tokens", token).status, 403);
        QCOMPARE(f.post("/api/mcp/tokens", {{"name", "Coba"}}, token).status, 403);
        // Even a made-up id is refused with 403, so the role check comes before any token lookup.
        QCOMPARE(f.send("DELETE", "/api/mcp/tokens/apa-saja", "", token).status, 403);
    }
    // Without a token the answer is 401 rather than 403.
    QCOMPARE(f.get("/api/mcp/tokens").status, 401);
}

void AssistantTest::tokensOpenOnlyTheirOwnDoor()
{
    ServiceFixture& f = sharedDemoService();
    const std::string owner = ownerOfNewBusiness(f, "pintu@contoh.test");
    const std::string secret = createToken(f, owner, "Pintu");
    const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";

    // Only an assistant token opens /mcp. The owner's session token, an empty token and the secret
    // with one extra character are each refused with 401.
    QCOMPARE(Assistant(f, secret).send(ping).status, 200);
    QCOMPARE(Assistant(f, owner).send(ping).status, 401);   // a session token
    QCOMPARE(Assistant(f, "").send(ping).status, 401);
    QCOMPARE(Assistant(f, secret + "x").send(ping).status, 401);
    // An assistant token does not open the ordinary API, including the token management routes.
    QCOMPARE(f.get("/api/me", secret).status, 401);        // an assistant token on the API
    QCOMPARE(f.get("/api/mcp/tokens", secret).status, 401);

    const std::string id = f.get("/api/mcp/tokens", owner).body["tokens"][0]["id"];
    QCOMPARE(f.send("DELETE", "/api/mcp/tokens/" + id, "", owner).status, 200);
    const HttpAnswer cut = Assistant(f, secret).send(ping);
    QCOMPARE(cut.status, 401);
    // After revocation the refusal carries a Bearer challenge.
    QCOMPARE(cut.header("WWW-Authenticate"), QString("Bearer"));
}

// While the operators suspend a business, its assistants are refused like
// its members, and let in again once it is reactivated.
void AssistantTest::suspendedBusinessClosesItsTokens()
{
    ServiceFixture& f = sharedDemoService();
    // A business made for this case alone, so suspending it leaves the demo business and the other
    // cases untouched.
    const std::string owner = f.signUp("Tono Wibowo", "tangguh@contoh.test");
    const HttpAnswer created =
        f.post("/api/organizations", {{"name", "Bengkel Tangguh"}, {"timezone", "Asia/Jakarta"}}, owner);
    const std::string base = "/api/platform/organizations/" + created.body["organization"]["id"].get<std::string>();
    Assistant assistant(f, createToken(f, owner, "Tangguh"));
    const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    QCOMPARE(assistant.send(ping).status, 200);

    const std::string op = f.token("operator@lumora.test");
    QCOMPARE(f.post(base + "/suspend", {{"reason", "Tunggakan tiga bulan"}}, op).status, 200);
    const HttpAnswer refused = assistant.send(ping);
    QCOMPARE(refused.status, 403);
    // A suspended business's token gets 403 with ORGANIZATION_SUSPENDED, not 401, and works again
    // after activation without being reissued.
    QCOMPARE(QString::fromStdString(refused.body["code"].get<std::string>()), QString("ORGANIZATION_SUSPENDED"));

    QCOMPARE(f.post(base + "/activate", json::object(), op).status, 200);
    QCOMPARE(assistant.send(ping).status, 200);
}

// What an assistant does on its first connection, step by step.
void AssistantTest::scriptedAssistantReadsTheDemoBusiness()
{
    ServiceFixture& f = sharedDemoService();
    const std::string owner = f.token(demo::kOwner);
    Assistant assistant(f, createToken(f, owner, "Claude Code"));
    QVERIFY(!assistant.token.empty());

    // The answer echoes the protocol version sent, and its instructions name the demo business.
    const json init = assistant.call(
        "initialize", {{"protocolVersion", "2025-06-18"},
                       {"capabilities", json::object()},
                       {"clientInfo", {{"name", "uji"}, {"version", "1"}}}});
    QCOMPARE(QString::fromStdString(init["result"]["protocolVersion"]), QString("2025-06-18"));
    QVERIFY(init["result"]["capabilities"].contains("tools"));
    QVERIFY(init["result"]["instructions"].get<std::string>().find("Bengkel Maju") !=
            std::string::npos);

    const HttpAnswer initialized =
        assistant.send(R"({"jsonrpc":"2.0","method":"notifications/initialized"})");
    QCOMPARE(initialized.status, 202);
    QVERIFY(initialized.raw.empty());

    const json tools = assistant.call("tools/list")["result"]["tools"];
    const auto toolNames = names(tools, "name");
    for (const char* expected : {"list_employees", "attendance_today",
                                 "outstanding_cash_advances", "transactions_summary",
                                 "payroll_periods"})
        QVERIFY2(contains(toolNames, expected), expected);
    // Every listed tool declares an object input schema.
    for (const auto& t : tools)
        QCOMPARE(QString::fromStdString(t["inputSchema"]["type"]), QString("object"));

    // Pay: the demo's paid month and the running one, with their totals.
    const json pay = assistant.tool("payroll_periods");
    QCOMPARE(pay["isError"].get<bool>(), false);
    const json months = pay["structuredContent"]["periods"];
    // The demo holds two periods. The second listed is the paid one, carrying the seed's kasbon
    // deduction total.
    QCOMPARE(months.size(), std::size_t(2));
    QCOMPARE(months[1]["status"].get<std::string>(), std::string("paid"));
    QCOMPARE(months[1]["kasbonDeductionTotal"].get<qint64>(), qint64(1'050'000));

    const json employees = assistant.tool("list_employees");
    QCOMPARE(employees["isError"].get<bool>(), false);
    const auto people = names(employees["structuredContent"]["employees"], "name");
    QVERIFY(contains(people, "Budi Santoso"));
    // The absent name is the owner that other cases sign up in their own businesses, so the demo
    // token sees only the demo business.
    QVERIFY(!contains(people, "Wati Susanti"));
    // The same data as text for assistants that read only text.
    QCOMPARE(json::parse(employees["content"][0]["text"].get<std::string>()),
             employees["structuredContent"]);
    // Employee entries sent to the assistant carry no email.
    QVERIFY(!employees["structuredContent"]["employees"][0].contains("email"));

    const json owing = assistant.tool("outstanding_cash_advances")["structuredContent"];
    QVERIFY(owing["outstandingTotal"].get<std::int64_t>() > 0);
    QVERIFY(!owing["advances"].empty());

    const json today = assistant.tool("attendance_today")["structuredContent"];
    QVERIFY(today.contains("notClockedIn"));
    // Searching for "atitude" without its first letter catches both latitude and the capitalised
    // Latitude in names like clockInLatitude, so no latitude field reaches the assistant.
    QVERIFY(today["records"].dump().find("atitude") == std::string::npos);

    const json backwards = assistant.tool("transactions_summary",
                                          {{"from", "2024-06-02"}, {"to", "2024-06-01"}});
    // A range whose start follows its end is a tool error with isError set, not a JSON-RPC error.
    QCOMPARE(backwards["isError"].get<bool>(), true);

    const json tokens = f.get("/api/mcp/tokens", owner).body["tokens"];
    // Using the token records its last use. The first listed token is then revoked through the
    // owner API.
    QVERIFY(!tokens[0]["lastUsedAt"].is_null());
    f.send("DELETE", "/api/mcp/tokens/" + tokens[0]["id"].get<std::string>(), "", owner);
}

void AssistantTest::eachBusinessSeesOnlyItself()
{
    ServiceFixture& f = sharedDemoService();
    const std::string owner = ownerOfNewBusiness(f, "terpisah@contoh.test");
    Assistant assistant(f, createToken(f, owner, "Terpisah"));
    const auto people = names(assistant.tool("list_employees")["structuredContent"]["employees"],
                              "name");
    // The new business's only employee is its owner, and it has no cash advances.
    QCOMPARE(people, std::vector<std::string>{"Wati Susanti"});
    QVERIFY(assistant.tool("outstanding_cash_advances")["structuredContent"]["advances"].empty());

    // The demo owner can neither see nor revoke another business's token.
    const std::string demoOwner = f.token(demo::kOwner);
    const std::string id = f.get("/api/mcp/tokens", owner).body["tokens"][0]["id"];
    QVERIFY(f.get("/api/mcp/tokens", demoOwner).raw.find(id) == std::string::npos);
    // Another business's token is answered with 404 rather than 403, and its id never appears in
    // the demo owner's list; the token keeps working afterwards.
    QCOMPARE(f.send("DELETE", "/api/mcp/tokens/" + id, "", demoOwner).status, 404);
    QCOMPARE(assistant.send(R"({"jsonrpc":"2.0","id":1,"method":"ping"})").status, 200);
}

void AssistantTest::malformedCalls_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");
    // These are the JSON-RPC 2.0 codes: -32700 parse error, -32600 invalid request, -32601 method
    // not found, -32602 invalid params.
    QTest::newRow("not JSON") << "{\"jsonrpc\":" << 400 << -32700;
    QTest::newRow("empty batch") << "[]" << 400 << -32600;
    QTest::newRow("wrong version") << R"({"jsonrpc":"1.0","id":1,"method":"ping"})" << 400 << -32600;
    // Bodies that cannot be read as a request object get HTTP 400. Once a request is read, errors
    // come back with 200 and an error member.
    QTest::newRow("method not text") << R"({"jsonrpc":"2.0","id":1,"method":7})" << 200 << -32600;
    QTest::newRow("unknown method") << R"({"jsonrpc":"2.0","id":1,"method":"tools/delete"})" << 200
                                    << -32601;
    QTest::newRow("params as a list")
        << R"({"jsonrpc":"2.0","id":1,"method":"tools/list","params":[1]})" << 200 << -32602;
    QTest::newRow("initialize without version")
        << R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})" << 200 << -32602;
    QTest::newRow("unknown tool")
        << R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"hapus_semua"}})"
        << 200 << -32602;
    QTest::newRow("argument of the wrong type")
        << R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"list_employees","arguments":{"includeInactive":"ya"}}})"
        << 200 << -32602;
    QTest::newRow("unknown argument")
        << R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"attendance_today","arguments":{"date":"2024-06-01"}}})"
        << 200 << -32602;
    // A day that does not exist in the calendar is an invalid parameter.
    QTest::newRow("not a day")
        << R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"transactions_summary","arguments":{"from":"2024-02-30"}}})"
        << 200 << -32602;
}

void AssistantTest::malformedCalls()
{
    QFETCH(QString, body);
    QFETCH(int, status);
    QFETCH(int, code);
    ServiceFixture& f = sharedDemoService();
    // Static, so the business and token are created on the first row and every row sends with the
    // same token.
    static const std::string secret =
        createToken(f, ownerOfNewBusiness(f, "rusak@contoh.test"), "Rusak");
    const HttpAnswer answer = Assistant(f, secret).send(body.toStdString());
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.body["error"]["code"].get<int>(), code);
    // Even error answers declare JSON-RPC 2.0.
    QCOMPARE(QString::fromStdString(answer.body["jsonrpc"]), QString("2.0"));
}

QTEST_GUILESS_MAIN(AssistantTest)
#include "tst_assistant.moc"
