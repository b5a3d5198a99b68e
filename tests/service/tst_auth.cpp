/*
 * Tests sign-up, sign-in, sessions, token checks, rate limits and password reset over HTTP. Each
 * test starts its own ServiceFixture, empty or with demo data, because it moves the clock, fills
 * rate-limit windows or reads the mail folder. Requests normally go through the fixture's client.
 * RawConnection from raw_http.h is used where a request must come from another loopback address or
 * many connections must be open at once. Reset codes are read back from the mail files the service
 * writes into the fixture's mail folder.
 */
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <SQLiteCpp/Statement.h>

#include "raw_http.h"
#include "service/auth/sessions.h"
#include "service_fixture.h"

using nlohmann::json;

namespace {

// The demo logins of Seed::Demo.
const char* const kOwner = "owner@bengkel-maju.test";
const char* const kCashier = "kasir@bengkel-maju.test";
// Durations in milliseconds, the unit of ManualClock.
constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kDay = 24 * 60 * kMinute;

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// A missing folder gives no mails. Files are read in directory iteration order, so callers only
// index a folder that holds a single mail.
std::vector<std::string> mailsIn(const std::filesystem::path& dir)
{
    std::vector<std::string> out;
    if (!std::filesystem::exists(dir))
        return out;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        out.push_back(text.str());
    }
    return out;
}

// The reset code is the line after the one announcing it.
std::string resetCodeFrom(const std::string& mail)
{
    // rfind at position 0 tests for a line starting with the announcement; the line after it is
    // skipped. std::getline empties its string before reading, so running out of lines returns "".
    std::istringstream lines(mail);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("Kode atur ulang", 0) == 0) {
            std::getline(lines, line); // blank
            std::getline(lines, line);
            return line;
        }
    }
    return {};
}

// A sign-in sent from another loopback address, as another client would.
int signInFrom(int port, const std::string& address, const std::string& email,
               const std::string& password)
{
    // The connection is bound to the given source address. A failed send or an unread reply gives
    // 0, like an HttpAnswer that got no answer.
    RawConnection c(port, address);
    const std::string body = json{{"email", email}, {"password", password}}.dump();
    if (!c.send(RawConnection::request("POST", "/api/auth/sign-in/email",
                                       "Content-Type: application/json\r\n", body)))
        return 0;
    const auto r = c.read();
    return r ? r->status : 0;
}

} // namespace

class AuthTest : public QObject
{
    Q_OBJECT

private slots:
    void signUpStartsSessionWithoutOrganization();
    void signUpRefusals_data();
    void signUpRefusals();
    void signInRefusals_data();
    void signInRefusals();
    void everySignInIssuesItsOwnSession();
    void tokenRejected_data();
    void tokenRejected();
    void repeatedFailuresPerEmailAreLimited();
    void repeatedFailuresPerAddressAreLimited();
    void parallelGuessesStayWithinTheLimit();
    void guessesFromElsewhereDoNotLockTheOwnerOut();
    void signUpsPerAddressAreLimited();
    void passwordResetReplacesPasswordAndEndsSessions();
    void passwordResetAnswersAlikeForUnknownEmail();
    void passwordResetMailsAreLimited();
};

void AuthTest::signUpStartsSessionWithoutOrganization()
{
    ServiceFixture f;
    // Name and e-mail are sent with spaces and mixed case; the checks below expect them trimmed
    // and the e-mail lowercased.
    const auto answer = f.post("/api/auth/sign-up/email", {{"name", "  Wati Susanti "},
                                                           {"email", " Wati@Contoh.CO.id "},
                                                           {"password", "kata-sandi-8"}});
    QCOMPARE(answer.status, 200);
    const std::string token = answer.header("set-auth-token").toStdString();
    QVERIFY(token.size() >= 43); // 256 bits in base64
    QCOMPARE(answer.text(json::json_pointer("/user/email")), QString("wati@contoh.co.id"));

    const auto me = f.get("/api/me", token);
    QCOMPARE(me.status, 200);
    QCOMPARE(me.text(json::json_pointer("/user/name")), QString("Wati Susanti"));
    QCOMPARE(me.text(json::json_pointer("/profile/displayName")), QString("Wati Susanti"));
    QVERIFY(me.body["activeOrganizationId"].is_null());
    QVERIFY(me.body["role"].is_null());
    QVERIFY(me.body["employee"].is_null());
    QCOMPARE(me.body["memberships"].size(), std::size_t(0));
    QCOMPARE(me.body["disabled"].get<bool>(), false);
    QCOMPARE(me.body["platformOwner"].get<bool>(), false);

    // The e-mail is compared without case: the same address signs in.
    QVERIFY(!f.signIn("WATI@contoh.co.id", "kata-sandi-8").empty());
}

void AuthTest::signUpRefusals_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");

    // Adds a row with the body dumped to bytes; with copies the valid body and replaces one key.
    const auto row = [](const char* name, const json& body, int status, const char* code) {
        QTest::newRow(name) << QByteArray::fromStdString(body.dump()) << status << QString(code);
    };
    const json ok = {{"name", "Wati"}, {"email", "wati@contoh.id"}, {"password", "kata-sandi-8"}};
    auto with = [&](const char* key, const json& value) {
        json b = ok;
        b[key] = value;
        return b;
    };
    row("name of one letter after trimming", with("name", "  W  "), 400, "VALIDATION");
    row("email without domain", with("email", "wati@"), 400, "INVALID_EMAIL");
    row("email of spaces", with("email", "   "), 400, "INVALID_EMAIL");
    row("password of 7 characters", with("password", "1234567"), 400, "PASSWORD_TOO_SHORT");
    row("password of 129 characters", with("password", std::string(129, 'x')), 400,
        "PASSWORD_TOO_LONG");
    // An existing address in another case is refused, so duplicates are found without regard to
    // case.
    row("email already registered", with("email", "OWNER@bengkel-maju.test"), 422,
        "USER_ALREADY_EXISTS");
    row("name that is not text", with("name", 42), 400, "VALIDATION");
    // Raw bytes that do not parse as JSON.
    QTest::newRow("body that is not JSON") << QByteArray("{nope") << 400 << QString("BAD_REQUEST");
}

void AuthTest::signUpRefusals()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, code);
    // A fresh fixture per row, so no row inherits the sign-up count of earlier rows.
    ServiceFixture f(Seed::Demo);
    // postRaw sends the bytes unchanged, which the row that is not JSON needs.
    const auto answer = f.postRaw("/api/auth/sign-up/email", body.toStdString());
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.code(), code);
    // The auth forms read code and message at the top level as well.
    QCOMPARE(answer.text(json::json_pointer("/code")), code);
    QVERIFY(!answer.text(json::json_pointer("/message")).isEmpty());
    QCOMPARE(answer.text(json::json_pointer("/message")),
             answer.text(json::json_pointer("/error/message")));
    QVERIFY(answer.header("set-auth-token").isEmpty());
}

void AuthTest::signInRefusals_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    // A wrong password and an unknown e-mail get the same status and code.
    QTest::newRow("wrong password") << kOwner << "salah-sekali" << 401 << "INVALID_EMAIL_OR_PASSWORD";
    QTest::newRow("unknown email") << "siapa@bengkel-maju.test" << ServiceFixture::kDemoPassword
                                   << 401 << "INVALID_EMAIL_OR_PASSWORD";
    QTest::newRow("empty password") << kOwner << "" << 401 << "INVALID_EMAIL_OR_PASSWORD";
    QTest::newRow("malformed email") << "owner-at-bengkel" << ServiceFixture::kDemoPassword << 400
                                     << "INVALID_EMAIL";
}

void AuthTest::signInRefusals()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(int, status);
    QFETCH(QString, code);
    ServiceFixture f(Seed::Demo);
    const auto answer = f.post("/api/auth/sign-in/email", {{"email", email.toStdString()},
                                                           {"password", password.toStdString()}});
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.code(), code);
    QCOMPARE(answer.text(json::json_pointer("/code")), code);
    QVERIFY(answer.header("set-auth-token").isEmpty());
}

void AuthTest::everySignInIssuesItsOwnSession()
{
    ServiceFixture f(Seed::Demo);
    // Two sign-ins to the same account give different tokens, and both work.
    const std::string first = f.signIn(kOwner);
    const std::string second = f.signIn(kOwner);
    QVERIFY(!first.empty());
    QVERIFY(first != second);
    QCOMPARE(f.get("/api/me", first).status, 200);
    QCOMPARE(f.get("/api/me", second).status, 200);

    const std::string userId = f.get("/api/me", first).body["user"]["id"];
    {
        auto db = f.service().database().lock();
        // Reads the live sessions directly from the store at the clock's current time, with the
        // database locked.
        const auto live = lumora::service::sessions::listLive(*db, userId, f.clock.nowMs());
        QCOMPARE(live.size(), std::size_t(2));
        QCOMPARE(q(live[0].userAgent), QString("LumoraTest/1.0"));
        QCOMPARE(q(live[0].ipAddress), QString("127.0.0.1"));
        // A session lasts 30 days from its creation.
        QCOMPARE(live[0].expiresAt - live[0].createdAt, 30 * kDay);
        // Only digests are stored: no column holds a token.
        SQLite::Statement tokens(*db, "SELECT COUNT(*) FROM sessions WHERE token_hash IN (?, ?)");
        tokens.bind(1, first);
        tokens.bind(2, second);
        tokens.executeStep();
        QCOMPARE(tokens.getColumn(0).getInt(), 0);
    }

    // Signing out ends only the session that asked.
    QCOMPARE(f.post("/api/auth/sign-out", json::object(), first).status, 204);
    QCOMPARE(f.get("/api/me", first).status, 401);
    QCOMPARE(f.get("/api/me", second).status, 200);

    // Revoking from the operators' side ends a session the same way.
    {
        auto db = f.service().database().lock();
        const auto live = lumora::service::sessions::listLive(*db, userId, f.clock.nowMs());
        QCOMPARE(live.size(), std::size_t(1));
        // The first revoke succeeds and the second finds nothing left to end.
        QVERIFY(lumora::service::sessions::revoke(*db, userId, live[0].id, f.clock.nowMs()));
        QVERIFY(!lumora::service::sessions::revoke(*db, userId, live[0].id, f.clock.nowMs()));
    }
    QCOMPARE(f.get("/api/me", second).status, 401);
}

void AuthTest::tokenRejected_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("status");
    QTest::newRow("no token") << "none" << 401;
    QTest::newRow("unknown token") << "unknown" << 401;
    QTest::newRow("other scheme") << "basic" << 401;
    QTest::newRow("signed out") << "signed-out" << 401;
    QTest::newRow("29 days later") << "29-days" << 200;
    QTest::newRow("30 days later") << "30-days" << 401;
}

void AuthTest::tokenRejected()
{
    QFETCH(QString, how);
    QFETCH(int, status);
    // A fresh fixture per row, because two rows move the clock.
    ServiceFixture f(Seed::Demo);
    std::string token = f.signIn(kCashier);
    QVERIFY(!token.empty());

    httplib::Headers headers;
    if (how == "none")
        token.clear();
    else if (how == "unknown")
        token = "dGlkYWstYWRhLXRva2VuLXNlcGVydGktaW5pLXNhbWEtc2VrYWxp";
    else if (how == "signed-out")
        QCOMPARE(f.post("/api/auth/sign-out", json::object(), token).status, 204);
    else if (how == "29-days")
        f.clock.advanceMs(29 * kDay);
    else if (how == "30-days")
        f.clock.advanceMs(30 * kDay);

    HttpAnswer answer;
    // A client of its own, because the fixture always sends a Bearer scheme.
    if (how == "basic") {
        httplib::Client raw("127.0.0.1", f.port());
        const auto r = raw.Get("/api/me", {{"Authorization", "Basic " + token}});
        QVERIFY(bool(r));
        answer.status = r->status;
        answer.body = json::parse(r->body);
    } else {
        answer = f.get("/api/me", token);
    }
    QCOMPARE(answer.status, status);
    if (status == 401)
        QCOMPARE(answer.code(), QString("UNAUTHORIZED"));
}

// Five wrong passwords for one account from one address.
void AuthTest::repeatedFailuresPerEmailAreLimited()
{
    ServiceFixture f(Seed::Demo);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.post("/api/auth/sign-in/email", {{"email", kOwner}, {"password", "tebakan-salah"}})
                     .status,
                 401);
    // Now even the right password is refused for this address...
    const auto limited = f.post("/api/auth/sign-in/email",
                                {{"email", kOwner}, {"password", ServiceFixture::kDemoPassword}});
    QCOMPARE(limited.status, 429);
    QCOMPARE(limited.code(), QString("RATE_LIMITED"));
    QCOMPARE(limited.text(json::json_pointer("/code")), QString("RATE_LIMITED"));
    // The refusal tells the client how many seconds to wait.
    QVERIFY(limited.header("Retry-After").toInt() > 0);
    QVERIFY(limited.header("set-auth-token").isEmpty());
    // ...while other accounts are unaffected...
    QVERIFY(!f.signIn(kCashier).empty());
    // ...and once the window has passed the owner gets in again.
    f.clock.advanceMs(15 * kMinute);
    // After 15 minutes the window has passed and the right password works again.
    QVERIFY(!f.signIn(kOwner).empty());
}

void AuthTest::repeatedFailuresPerAddressAreLimited()
{
    ServiceFixture f(Seed::Demo);
    // Failures spread over many addresses (four per e-mail, below that limit)
    // still add up for the one client address.
    for (int i = 0; i < 20; ++i) {
        // i / 4 spreads the guesses over tebak0 to tebak4, four each, for 20 failures from
        // 127.0.0.1.
        const std::string email = "tebak" + std::to_string(i / 4) + "@bengkel-maju.test";
        QCOMPARE(f.post("/api/auth/sign-in/email", {{"email", email}, {"password", "tebakan-salah"}})
                     .status,
                 401);
    }
    // After those 20 failures even the cashier's right password is refused from this address.
    QCOMPARE(f.post("/api/auth/sign-in/email",
                    {{"email", kCashier}, {"password", ServiceFixture::kDemoPassword}})
                 .status,
             429);
    // Sign-up from the same address is refused as well, so both share the address's count.
    const auto signUp = f.post("/api/auth/sign-up/email", {{"name", "Wati"},
                                                           {"email", "wati@contoh.id"},
                                                           {"password", "kata-sandi-8"}});
    QCOMPARE(signUp.status, 429);
    QCOMPARE(signUp.code(), QString("RATE_LIMITED"));
}

void AuthTest::parallelGuessesStayWithinTheLimit()
{
    ServiceFixture f(Seed::Demo);
    // All thirty are on the wire before the first is answered: the attempt
    // must be taken from the limit before its password is checked.
    constexpr int kGuesses = 30;
    // All connections are opened first, then every guess is sent, and only then are the answers
    // read.
    std::vector<std::unique_ptr<RawConnection>> connections;
    // Connection: close keeps each connection to a single request.
    const std::string guess = RawConnection::request(
        "POST", "/api/auth/sign-in/email",
        "Content-Type: application/json\r\nConnection: close\r\n",
        json{{"email", kOwner}, {"password", "tebakan-salah"}}.dump());
    for (int i = 0; i < kGuesses; ++i) {
        connections.push_back(std::make_unique<RawConnection>(f.port()));
        QVERIFY(connections.back()->connected());
    }
    for (auto& c : connections)
        QVERIFY(c->send(guess));
    std::map<int, int> statuses;
    for (auto& c : connections) {
        const auto r = c->read();
        QVERIFY(r);
        ++statuses[r->status];
    }
    // Exactly five guesses reach the password check; the other 25 are refused by the limit.
    QCOMPARE(statuses[401], 5);
    QCOMPARE(statuses[429], kGuesses - 5);
}

void AuthTest::guessesFromElsewhereDoNotLockTheOwnerOut()
{
    ServiceFixture f(Seed::Demo);
    const std::string wrong = "tebakan-salah";
    // One stranger: stopped after five guesses at this account...
    for (int i = 0; i < 5; ++i)
        QCOMPARE(signInFrom(f.port(), "127.0.0.2", kOwner, wrong), 401);
    QCOMPARE(signInFrom(f.port(), "127.0.0.2", kOwner, ServiceFixture::kDemoPassword), 429);
    // ...while the owner, at another address, still gets in.
    QVERIFY(!f.signIn(kOwner).empty());

    // Guesses from many addresses together (5 + 9 x 5) reach the account's
    // own, higher ceiling; then it is held for everyone until the window passes.
    for (int address = 3; address < 12; ++address) {
        for (int i = 0; i < 5; ++i)
            QCOMPARE(signInFrom(f.port(), "127.0.0." + std::to_string(address), kOwner, wrong), 401);
    }
    // The account is now held even at the owner's own address, while the cashier is unaffected.
    QCOMPARE(f.post("/api/auth/sign-in/email",
                    {{"email", kOwner}, {"password", ServiceFixture::kDemoPassword}})
                 .status,
             429);
    QVERIFY(!f.signIn(kCashier).empty());
    f.clock.advanceMs(15 * kMinute);
    // Fifteen minutes later the hold is gone.
    QVERIFY(!f.signIn(kOwner).empty());
}

void AuthTest::signUpsPerAddressAreLimited()
{
    // No seed, so none of the test addresses exists beforehand.
    ServiceFixture f;
    const auto body = [](int i) {
        return json{{"name", "Pemilik " + std::to_string(i)},
                    {"email", "pemilik" + std::to_string(i) + "@contoh.id"},
                    {"password", "kata-sandi-8"}}
            .dump();
    };
    for (int i = 0; i < 10; ++i)
        QCOMPARE(f.postRaw("/api/auth/sign-up/email", body(i)).status, 200);
    const auto refused = f.postRaw("/api/auth/sign-up/email", body(10));
    QCOMPARE(refused.status, 429);
    QCOMPARE(refused.code(), QString("RATE_LIMITED"));
    // Another address has an allowance of its own, and this one's returns
    // after an hour.
    RawConnection other(f.port(), "127.0.0.2");
    QVERIFY(other.send(RawConnection::request("POST", "/api/auth/sign-up/email",
                                              "Content-Type: application/json\r\n", body(11))));
    const auto elsewhere = other.read();
    QVERIFY(elsewhere);
    QCOMPARE(elsewhere->status, 200);
    // After an hour the refused e-mail, which was never created, can sign up from the first
    // address.
    f.clock.advanceMs(60 * kMinute);
    QCOMPARE(f.postRaw("/api/auth/sign-up/email", body(10)).status, 200);
}

void AuthTest::passwordResetReplacesPasswordAndEndsSessions()
{
    ServiceFixture f(Seed::Demo);
    const std::string oldSession = f.signIn(kCashier);
    // The upper-case e-mail still finds the cashier, and the mail is addressed in lower case.
    QCOMPARE(f.post("/api/auth/request-password-reset", {{"email", "KASIR@bengkel-maju.test"}})
                 .status,
             200);
    const auto mails = mailsIn(f.mailDir());
    QCOMPARE(mails.size(), std::size_t(1));
    QVERIFY(mails[0].find("To: kasir@bengkel-maju.test") != std::string::npos);
    const std::string code = resetCodeFrom(mails[0]);
    QVERIFY(!code.empty());

    const json reset = {{"token", code}, {"newPassword", "sandi-baru-kasir"}};
    // A too-short new password is refused without using up the code; the next request with the
    // same code succeeds.
    QCOMPARE(f.post("/api/auth/reset-password", {{"token", code}, {"newPassword", "pendek"}}).code(),
             QString("PASSWORD_TOO_SHORT"));
    QCOMPARE(f.post("/api/auth/reset-password", reset).status, 200);
    // The reset ended the old session and the old password no longer works.
    QCOMPARE(f.get("/api/me", oldSession).status, 401);
    QVERIFY(f.signIn(kCashier).empty());
    QVERIFY(!f.signIn(kCashier, "sandi-baru-kasir").empty());

    // A code works once.
    const auto again = f.post("/api/auth/reset-password", reset);
    // Using the code a second time is refused.
    QCOMPARE(again.status, 400);
    QCOMPARE(again.code(), QString("INVALID_TOKEN"));
}

void AuthTest::passwordResetAnswersAlikeForUnknownEmail()
{
    ServiceFixture f(Seed::Demo);
    // An unknown e-mail gets the same 200, but no mail is written.
    const auto unknown = f.post("/api/auth/request-password-reset", {{"email", "siapa@contoh.id"}});
    QCOMPARE(unknown.status, 200);
    QCOMPARE(mailsIn(f.mailDir()).size(), std::size_t(0));

    QCOMPARE(f.post("/api/auth/request-password-reset", {{"email", kOwner}}).status, 200);
    const std::string code = resetCodeFrom(mailsIn(f.mailDir()).at(0));
    // An hour later the code has lapsed.
    f.clock.advanceMs(60 * kMinute);
    // After 60 minutes the code is no longer accepted.
    QCOMPARE(f.post("/api/auth/reset-password", {{"token", code}, {"newPassword", "sandi-baru-1"}})
                 .code(),
             QString("INVALID_TOKEN"));

    // A malformed e-mail is refused with its own code rather than the uniform 200.
    QCOMPARE(f.post("/api/auth/request-password-reset", {{"email", "bukan-email"}}).code(),
             QString("INVALID_EMAIL"));
}

void AuthTest::passwordResetMailsAreLimited()
{
    ServiceFixture f(Seed::Demo);
    // Three requests for one e-mail pass; the fourth is refused and writes no mail.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.post("/api/auth/request-password-reset", {{"email", kOwner}}).status, 200);
    const auto limited = f.post("/api/auth/request-password-reset", {{"email", kOwner}});
    QCOMPARE(limited.status, 429);
    QCOMPARE(limited.code(), QString("RATE_LIMITED"));
    QCOMPARE(mailsIn(f.mailDir()).size(), std::size_t(3));
}

QTEST_GUILESS_MAIN(AuthTest)
#include "tst_auth.moc"
