// Operators acting on login accounts and on the operator list, and the claim
// of the first operator, over real HTTP: every change lands with its console
// entry, every refusal leaves the log and the account as they were.
#include "tests/service/service_fixture.h"

#include <QtTest>

#include <fstream>
#include <sstream>

using nlohmann::json;

namespace {

const std::string kOperator = "operator@lumora.test";
const std::string kDisabledEmployee = "nonaktif@bengkel-maju.test";
const std::string kBootstrapSecret = "rahasia-bootstrap-uji-0123456789";

QString str(const json& value)
{
    // Strings are unwrapped so a comparison with a QString does not include JSON quotes; any other
    // value is compared as its dump, so 5 becomes "5" and null becomes "null".
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

// Looks the account up through the operator search and takes only an exact email match. A search
// that finds no such address gives "", which callers check before building paths.
std::string userIdOf(ServiceFixture& f, const std::string& email)
{
    const HttpAnswer found = f.get("/api/platform/users?q=" + email, f.token(kOperator));
    for (const json& user : found.body["users"])
        if (user["email"] == email)
            return user["userId"];
    return {};
}

// The console entry of that action on the target, or null.
json entryFor(ServiceFixture& f, const std::string& type, const std::string& id,
              const std::string& action)
{
    // Filters the console log by target type and id, then returns the first entry with the action.
    // A json() null means none was found, which is why callers test is_null.
    const HttpAnswer log = f.get("/api/platform/activity?target=" + type + "&targetId=" + id,
                                 f.token(kOperator));
    for (const json& entry : log.body["entries"])
        if (entry["action"] == action)
            return entry;
    return json();
}

std::string newestEntryId(ServiceFixture& f)
{
    // With limit=1 only the newest entry comes back. Its id is a marker: if it is the same after a
    // request, that request wrote nothing to the log. An empty log gives "".
    const HttpAnswer log = f.get("/api/platform/activity?limit=1", f.token(kOperator));
    return log.body["entries"].empty() ? "" : log.body["entries"][0]["id"].get<std::string>();
}

// Reads every mail file in the directory and keeps only mails addressed to that email. In the
// first such mail that has the heading line, it returns the line two below the heading, skipping
// the line right after it. directory_iterator gives no fixed order, so if several mails go to one
// address, any one of them may be used.
std::string resetCodeMailedTo(const std::filesystem::path& dir, const std::string& email)
{
    // No mail directory yet means no mail was written, which is not an error.
    if (!std::filesystem::exists(dir))
        return {};
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string mail = text.str();
        if (mail.find("To: " + email) == std::string::npos)
            continue;
        std::istringstream lines(mail);
        std::string line;
        while (std::getline(lines, line))
            if (line.rfind("Kode atur ulang", 0) == 0 && std::getline(lines, line) &&
                std::getline(lines, line))
                return line;
    }
    return {};
}

} // namespace

class PlatformAccountsTest : public QObject
{
    Q_OBJECT

  private slots:
    void detailShowsSessionsAndHistory();
    void revokingSessionsSignsTheAccountOut();
    void passwordResetMailsAWorkingCode();
    void disabledLoginIsRefusedUntilEnabled();
    void accountWithoutOrganizationCanBeDeleted();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void operatorsAreAddedAndRemoved();
    void bootstrapMakesTheFirstOperatorOnce();
    void bootstrapGuessesAreLimited();
};

void PlatformAccountsTest::detailShowsSessionsAndHistory()
{
    ServiceFixture& f = sharedDemoService();
    const std::string token = f.token(kOperator);
    const std::string budi = userIdOf(f, demo::kBudi);
    (void)f.token(demo::kBudi);
    // The token fetched for the member just above makes sure a session exists. The reset writes
    // the history entry that is checked further down.
    QCOMPARE(f.post("/api/platform/users/" + budi + "/password-reset", json::object(), token).status,
             200);

    const HttpAnswer detail = f.get("/api/platform/users/" + budi, token);
    QCOMPARE(detail.status, 200);
    QCOMPARE(str(detail.body["user"]["kind"]), QString("member"));
    QCOMPARE(str(detail.body["user"]["employeeStatus"]), QString("active"));
    // Sessions of another account are listed without their tokens. None of them is marked current,
    // because current refers to the operator's own token.
    QVERIFY(!detail.body["sessions"].empty());
    for (const json& session : detail.body["sessions"]) {
        QVERIFY(!session.contains("token"));
        QCOMPARE(session["current"].get<bool>(), false);
    }
    // The reset just made must be the first history entry, so the history lists the newest entry
    // first.
    QCOMPARE(str(detail.body["history"]["entries"][0]["action"]), QString("user.password_reset"));

    // The operator's own session is marked as the one he is using.
    const std::string self = userIdOf(f, kOperator);
    const HttpAnswer own = f.get("/api/platform/users/" + self + "/sessions", token);
    QCOMPARE(own.status, 200);
    int current = 0;
    for (const json& session : own.body["sessions"])
        current += session["current"].get<bool>() ? 1 : 0;
    // Among the operator's own sessions, only the one behind this token is current.
    QCOMPARE(current, 1);

    QCOMPARE(f.get("/api/platform/users/tidak-ada", token).status, 404);
}

void PlatformAccountsTest::revokingSessionsSignsTheAccountOut()
{
    ServiceFixture& f = sharedDemoService();
    const std::string op = f.token(kOperator);
    const std::string sari = userIdOf(f, demo::kSari);
    const std::string first = f.signIn(demo::kSari);
    // Two fresh sign-ins give the account at least two sessions to tell apart.
    const std::string second = f.signIn(demo::kSari);

    const HttpAnswer sessions = f.get("/api/platform/users/" + sari + "/sessions", op);
    const std::string oneId = sessions.body["sessions"][0]["id"];
    QCOMPARE(f.send("DELETE", "/api/platform/users/" + sari + "/sessions/" + oneId, "", op).status,
             200);
    QVERIFY(!entryFor(f, "user", sari, "user.session.revoke").is_null());
    // Exactly one of the two sign-ins ended.
    QCOMPARE(f.get("/api/me", first).status + f.get("/api/me", second).status, 200 + 401);
    // The same session id revoked a second time no longer exists.
    QCOMPARE(f.send("DELETE", "/api/platform/users/" + sari + "/sessions/" + oneId, "", op).status,
             404);

    QCOMPARE(f.post("/api/platform/users/" + sari + "/sessions/revoke", json::object(), op).status,
             200);
    QCOMPARE(f.get("/api/me", first).status, 401);
    QCOMPARE(f.get("/api/me", second).status, 401);
    const json entry = entryFor(f, "user", sari, "user.sessions.revoke");
    QVERIFY(!entry.is_null());
    // The bulk revoke records how many sessions it ended; there was at least one.
    QVERIFY(entry["metadata"]["sessions"].get<int>() >= 1);
    QVERIFY(f.get("/api/platform/users/" + sari + "/sessions", op).body["sessions"].empty());
}

void PlatformAccountsTest::passwordResetMailsAWorkingCode()
{
    ServiceFixture& f = sharedDemoService();
    const std::string agus = userIdOf(f, demo::kAgus);
    QCOMPARE(f.post("/api/platform/users/" + agus + "/password-reset", json::object(),
                    f.token(kOperator))
                 .status,
             200);
    QVERIFY(!entryFor(f, "user", agus, "user.password_reset").is_null());
    // The code comes only from the mail written to disk, not from the reset response.
    const std::string code = resetCodeMailedTo(f.mailDir(), demo::kAgus);
    QVERIFY(!code.empty());
    // The reset is sent with no token, since the account holder is signed out.
    QCOMPARE(f.post("/api/auth/reset-password", {{"token", code}, {"newPassword", "sandi-baru-agus"}})
                 .status,
             200);
    // A non-empty token proves the new password signs in.
    QVERIFY(!f.signIn(demo::kAgus, "sandi-baru-agus").empty());
}

void PlatformAccountsTest::disabledLoginIsRefusedUntilEnabled()
{
    ServiceFixture& f = sharedDemoService();
    const std::string op = f.token(kOperator);
    const std::string cashier = userIdOf(f, demo::kCashier);
    const std::string before = f.signIn(demo::kCashier);

    QCOMPARE(f.post("/api/platform/users/" + cashier + "/disable", json::object(), op).status, 200);
    QVERIFY(!entryFor(f, "user", cashier, "user.disable").is_null());
    // Disabling ends the session that was open before.
    QCOMPARE(f.get("/api/me", before).status, 401);

    // Signing in again leads only to the disabled notice: nothing of the
    // organization opens.
    const std::string after = f.signIn(demo::kCashier);
    QCOMPARE(f.get("/api/me", after).body["disabled"].get<bool>(), true);
    QCOMPARE(f.get("/api/transactions", after).code(), QString("ACCOUNT_DISABLED"));
    // While the login is disabled, the operator cannot send a reset either.
    QCOMPARE(f.post("/api/platform/users/" + cashier + "/password-reset", json::object(), op).code(), QString("LOGIN_DISABLED"));

    QCOMPARE(f.post("/api/platform/users/" + cashier + "/enable", json::object(), op).status, 200);
    QVERIFY(!entryFor(f, "user", cashier, "user.enable").is_null());
    // Enabling does not need a new sign-in: the token taken while disabled starts working again.
    QCOMPARE(f.get("/api/me", after).body["disabled"].get<bool>(), false);
    QCOMPARE(f.get("/api/transactions", after).status, 200);
}

void PlatformAccountsTest::accountWithoutOrganizationCanBeDeleted()
{
    ServiceFixture& f = sharedDemoService();
    const std::string op = f.token(kOperator);
    // A fresh sign-up belongs to no organization, which is the only case where deletion is
    // allowed.
    const std::string token = f.signUp("Akun Lepas", "akun.lepas@contoh.test");
    const std::string id = userIdOf(f, "akun.lepas@contoh.test");

    QCOMPARE(f.send("DELETE", "/api/platform/users/" + id, "", op).status, 200);
    const json entry = entryFor(f, "user", id, "user.delete");
    QVERIFY(!entry.is_null());
    // The entry keeps the address as its label, because the account it points to is gone.
    QCOMPARE(str(entry["targetLabel"]), QString("akun.lepas@contoh.test"));
    QCOMPARE(f.get("/api/platform/users/" + id, op).status, 404);
    QCOMPARE(f.get("/api/me", token).status, 401);
    // signIn returns "" when the sign-in fails.
    QVERIFY(f.signIn("akun.lepas@contoh.test").empty());
}

void PlatformAccountsTest::refusalsChangeNothing_data()
{
    QTest::addColumn<QString>("method");
    // "self" is replaced by the operator's own address before the lookup.
    QTest::addColumn<QString>("account"); // e-mail whose id goes in the path; "self"
    QTest::addColumn<QString>("suffix");  // after /api/platform/users/{id}
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");

    // Each row is a request that must be refused and leave both the log and the account unchanged.
    // The seeded accounts named here must exist in the shared demo service.
    QTest::newRow("delete a member") << "DELETE" << QString::fromStdString(demo::kBudi) << ""
                                     << 409 << "HAS_ORGANIZATION";
    QTest::newRow("delete an operator") << "DELETE" << "self" << "" << 409 << "OWN_ACCOUNT";
    QTest::newRow("own sessions") << "POST" << "self" << "/sessions/revoke" << 409
                                  << "OWN_ACCOUNT";
    QTest::newRow("disable an account without organization")
        << "POST" << "dewi.pratama@contoh.test" << "/disable" << 409 << "NOT_MEMBER";
    QTest::newRow("enable an employee the organization switched off")
        << "POST" << QString::fromStdString(kDisabledEmployee) << "/enable" << 409
        << "EMPLOYEE_DISABLED";
    QTest::newRow("reset for a switched-off login")
        << "POST" << QString::fromStdString(kDisabledEmployee) << "/password-reset" << 409
        << "LOGIN_DISABLED";
    QTest::newRow("enable an active login") << "POST" << QString::fromStdString(demo::kBudi)
                                            << "/enable" << 409 << "ALREADY_ACTIVE";
    QTest::newRow("session of nobody") << "DELETE" << QString::fromStdString(demo::kBudi)
                                       << "/sessions/tidak-ada" << 404 << "NOT_FOUND";
}

void PlatformAccountsTest::refusalsChangeNothing()
{
    QFETCH(QString, method);
    QFETCH(QString, account);
    QFETCH(QString, suffix);
    QFETCH(int, status);
    QFETCH(QString, code);
    ServiceFixture& f = sharedDemoService();
    // Every row uses the shared demo service, so a row may only pass if it leaves that service as
    // it found it.
    const std::string id = userIdOf(f, account == "self" ? kOperator : account.toStdString());
    QVERIFY(!id.empty());
    const std::string path = "/api/platform/users/" + id + suffix.toStdString();
    const std::string newest = newestEntryId(f);

    // A POST gets an empty JSON object as its body; a DELETE gets no body.
    const HttpAnswer answer = f.send(method.toStdString(), path, method == "POST" ? "{}" : "",
                                     f.token(kOperator));
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.code(), code);
    QVERIFY(!answer.text(json::json_pointer("/error/message")).isEmpty());
    // An unchanged newest id shows that the refusal wrote no console entry.
    QCOMPARE(QString::fromStdString(newestEntryId(f)), QString::fromStdString(newest));
    // The account still exists after the refusal.
    QCOMPARE(f.get("/api/platform/users/" + id, f.token(kOperator)).status, 200);
}

void PlatformAccountsTest::operatorsAreAddedAndRemoved()
{
    ServiceFixture& f = sharedDemoService();
    const std::string op = f.token(kOperator);
    const std::string self = userIdOf(f, kOperator);
    f.signUp("Calon Pengelola", "calon.pengelola@contoh.test");

    // Spaces and capital letters in the address are accepted. The lookup below finds the account
    // by its lower-case form.
    QCOMPARE(f.post("/api/platform/owners", {{"email", "  Calon.Pengelola@contoh.test "}}, op).status,
             200);
    const std::string added = userIdOf(f, "calon.pengelola@contoh.test");
    QVERIFY(!entryFor(f, "owner", added, "owner.add").is_null());
    const json owners = f.get("/api/platform/owners", op).body["owners"];
    // Exactly two operators means the demo service started with one. The list order matches the
    // order in which they became operators.
    QCOMPARE(owners.size(), std::size_t(2));
    QCOMPARE(str(owners[0]["userId"]), QString::fromStdString(self));
    QCOMPARE(str(owners[1]["userId"]), QString::fromStdString(added));
    // The new operator's own token reaches the operator API right away.
    QCOMPARE(f.get("/api/platform/stats", f.token("calon.pengelola@contoh.test")).status, 200);

    const std::vector<std::pair<std::string, std::string>> refusedAdds = {
        {"tidak.terdaftar@contoh.test", "NOT_FOUND"},
        {demo::kOwner, "HAS_ORGANIZATION"},
        {"calon.pengelola@contoh.test", "ALREADY_OPERATOR"},
        {"", "VALIDATION"},
    };
    // In order, the rows are: an address nobody registered, an organization owner, the operator
    // just added, and an empty field.
    for (const auto& [email, code] : refusedAdds)
        QCOMPARE(f.post("/api/platform/owners", {{"email", email}}, op).code(),
                 QString::fromStdString(code));
    QCOMPARE(f.send("DELETE", "/api/platform/owners/" + self, "", op).code(), QString("OWN_ACCOUNT"));

    QCOMPARE(f.send("DELETE", "/api/platform/owners/" + added, "", op).status, 200);
    QVERIFY(!entryFor(f, "owner", added, "owner.remove").is_null());
    QCOMPARE(f.get("/api/platform/owners", op).body["owners"].size(), std::size_t(1));
    // The removed account can still sign in, but the operator API refuses it.
    QCOMPARE(f.get("/api/platform/stats", f.token("calon.pengelola@contoh.test")).status, 403);
    QCOMPARE(f.send("DELETE", "/api/platform/owners/" + added, "", op).status, 404);
}

void PlatformAccountsTest::bootstrapMakesTheFirstOperatorOnce()
{
    {
        // A fixture created without a bootstrap secret refuses every claim, even one that uses the
        // secret.
        ServiceFixture closed(Seed::None);
        const std::string token = closed.signUp("Tanpa Rahasia", "tanpa.rahasia@contoh.test");
        QCOMPARE(closed.post("/api/platform/bootstrap", {{"secret", kBootstrapSecret}}, token).code(),
                 QString("BOOTSTRAP_CLOSED"));
    }
    // A fresh, unseeded service with the secret set, so no operator exists yet.
    ServiceFixture f(Seed::None, {}, {}, kBootstrapSecret);
    const std::string first = f.signUp("Pengelola Pertama", "pertama@contoh.test");
    const std::string member = f.signUp("Pemilik Usaha", "pemilik@contoh.test");
    // Creating an organization makes this account unable to claim.
    QCOMPARE(f.post("/api/organizations", {{"name", "Usaha Uji"}, {"timezone", "Asia/Jakarta"}},
                    member)
                 .status,
             201);
    const auto claim = [&](const std::string& token, const std::string& secret) {
        return f.post("/api/platform/bootstrap", {{"secret", secret}}, token);
    };

    QCOMPARE(claim(first, "").code(), QString("VALIDATION"));
    // A longer and a shorter form of the secret are both wrong, so only an exact match counts.
    // These are two wrong guesses, fewer than the five that bootstrapGuessesAreLimited shows are
    // refused before the hold starts.
    QCOMPARE(claim(first, kBootstrapSecret + "x").code(), QString("WRONG_SECRET"));
    QCOMPARE(claim(first, kBootstrapSecret.substr(1)).code(), QString("WRONG_SECRET"));
    QCOMPARE(claim(member, kBootstrapSecret).code(), QString("HAS_ORGANIZATION"));
    // None of the refusals above made the account an operator.
    QCOMPARE(f.get("/api/me", first).body["platformOwner"].get<bool>(), false);

    QCOMPARE(claim(first, kBootstrapSecret).status, 200);
    QCOMPARE(f.get("/api/me", first).body["platformOwner"].get<bool>(), true);
    const json log = f.get("/api/platform/activity", first).body["entries"];
    // The refusals were not logged, so the only entry in the unseeded service is the claim.
    QCOMPARE(log.size(), std::size_t(1));
    QCOMPARE(str(log[0]["action"]), QString("owner.bootstrap"));
    QCOMPARE(str(log[0]["actor"]["displayName"]), QString("Pengelola Pertama"));

    const std::string late = f.signUp("Terlambat", "terlambat@contoh.test");
    // After the claim, a new account is told the bootstrap is used, while the claimant is told it
    // is already an operator.
    QCOMPARE(claim(late, kBootstrapSecret).code(), QString("BOOTSTRAP_USED"));
    QCOMPARE(claim(first, kBootstrapSecret).code(), QString("ALREADY_OPERATOR"));
    // A claim without a token is refused as unauthenticated.
    QCOMPARE(f.post("/api/platform/bootstrap", {{"secret", kBootstrapSecret}}).status, 401);
}

void PlatformAccountsTest::bootstrapGuessesAreLimited()
{
    ServiceFixture f(Seed::None, {}, {}, kBootstrapSecret);
    const std::string token = f.signUp("Penebak", "penebak@contoh.test");
    int refused = 0;
    // The cap of 10 ends the loop even if no hold ever starts. refused counts the WRONG_SECRET
    // answers until some other answer comes back.
    while (refused < 10 &&
           f.post("/api/platform/bootstrap", {{"secret", "tebakan"}}, token).code() == "WRONG_SECRET")
        ++refused;
    // Five wrong guesses were answered; the sixth was already held.
    QCOMPARE(refused, 5);
    // Once held, even the right secret waits.
    const HttpAnswer held = f.post("/api/platform/bootstrap", {{"secret", kBootstrapSecret}}, token);
    QCOMPARE(held.status, 429);
    QVERIFY(!held.header("Retry-After").isEmpty());
    // Moving the test clock 16 minutes (960000 ms) ends the hold without real waiting.
    f.clock.advanceMs(16 * 60 * 1000);
    QCOMPARE(f.post("/api/platform/bootstrap", {{"secret", kBootstrapSecret}}, token).status, 200);
}

QTEST_APPLESS_MAIN(PlatformAccountsTest)
#include "tst_platform_accounts.moc"
