/*
 * Unit tests of ApiClient, run against FakeTransport and an in-memory TokenStore so no network is
 * used. Fixture wires the three together, and its json() sends one request and spins the event
 * loop until the callback runs. The tests cover default headers, caller header overrides,
 * multipart bodies, how status and body map to a result kind, the token rotation and reset rules
 * on each answer, downloads, a refused base URL and a destroyed context. Tests that need to choose
 * when the answer comes leave the answer function unset and call respond() themselves.
 */
#include "core/api_client.h"
#include "core/token_store.h"
#include "support/fake_transport.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace lumora;

namespace {

// Only the backend is chosen; every other option keeps its default.
TokenStore::Options memoryStore()
{
    TokenStore::Options options;
    options.backend = TokenStore::Backend::Memory;
    return options;
}

// Members are built in declaration order, so the transport and the token store exist before the
// client that takes their addresses, and they are destroyed after it.
struct Fixture
{
    FakeTransport transport;
    TokenStore tokens{memoryStore()};
    ApiClient api{QStringLiteral("https://api.example.id"), &tokens, &transport};

    ApiResult json(const QString& path, const RequestOptions& options = {})
    {
        ApiResult out;
        bool done = false;
        api.apiJson(path, options, nullptr, [&](const ApiResult& r) {
            out = r;
            done = true;
        });
        // QTRY_VERIFY keeps processing events until done is set or its timeout passes. On failure
        // it returns from the enclosing function, which must return void, so it runs inside an
        // immediately called lambda and json() can still return a result.
        [&] { QTRY_VERIFY(done); }();
        return out;
    }
};

} // namespace

class TestApiClient : public QObject
{
    Q_OBJECT

private slots:
    // A lowercase method is sent in uppercase. A held token becomes a Bearer header, and a JSON
    // body gets JSON accept and content-type headers with compact serialization.
    void headersOfARequest()
    {
        Fixture f;
        f.transport.setAnswer([](const HttpRequest&) { return FakeTransport::reply(200, "{}"); });
        f.tokens.setToken(QStringLiteral("t1"));
        RequestOptions options;
        options.method = "post";
        options.body = RequestBody::json(QJsonObject{{"a", 1}});
        f.json(QStringLiteral("/api/jobs"), options);
        const HttpRequest sent = f.transport.last();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.url.toString(), QStringLiteral("https://api.example.id/api/jobs"));
        QCOMPARE(headerValue(sent.headers, "authorization"), QByteArray("Bearer t1"));
        QCOMPARE(headerValue(sent.headers, "accept"), QByteArray("application/json"));
        QCOMPARE(headerValue(sent.headers, "content-type"), QByteArray("application/json"));
        QCOMPARE(sent.body, QByteArray(R"({"a":1})"));
    }

    // Caller headers given as "Accept" and "Content-Type" replace the defaults when looked up in
    // lowercase. With no token held, no authorization header is sent.
    void callerHeadersWin()
    {
        Fixture f;
        f.transport.setAnswer([](const HttpRequest&) { return FakeTransport::reply(200, "{}"); });
        RequestOptions options;
        options.headers = {{"Accept", "application/pdf"}, {"Content-Type", "text/plain"}};
        options.body = RequestBody::text("x");
        f.json(QStringLiteral("/api/reports/1/export"), options);
        const HttpRequest sent = f.transport.last();
        QCOMPARE(headerValue(sent.headers, "accept"), QByteArray("application/pdf"));
        QCOMPARE(headerValue(sent.headers, "content-type"), QByteArray("text/plain"));
        QVERIFY(!hasHeader(sent.headers, "authorization")); // no token held
    }

    // A fixed boundary makes the body exact to compare. The quote in the filename comes out as %22
    // in the Content-Disposition line.
    void multipartKeepsItsOwnType()
    {
        Fixture f;
        f.transport.setAnswer([](const HttpRequest&) { return FakeTransport::reply(201, R"({"id":"p1"})"); });
        MultipartForm form(QByteArrayLiteral("b0undary"));
        form.addField(QStringLiteral("note"), QStringLiteral("struk"));
        form.addFile(QStringLiteral("photo"), QStringLiteral("a\"b.jpg"), "image/jpeg", "JPEGDATA");
        RequestOptions options;
        options.method = "POST";
        options.body = RequestBody::multipart(form);
        const ApiResult result = f.json(QStringLiteral("/api/jobs/1/receipt"), options);
        QVERIFY(result.ok());
        const HttpRequest sent = f.transport.last();
        QCOMPARE(headerValue(sent.headers, "content-type"), QByteArray("multipart/form-data; boundary=b0undary"));
        QCOMPARE(sent.body,
                 QByteArray("--b0undary\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\nstruk\r\n"
                            "--b0undary\r\nContent-Disposition: form-data; name=\"photo\"; filename=\"a%22b.jpg\"\r\n"
                            "Content-Type: image/jpeg\r\n\r\nJPEGDATA\r\n--b0undary--\r\n"));
    }

    // Each row maps a status and body to a kind, plus a code and message for API failures. A 2xx
    // answer needs a JSON body, except 204. A failure without an envelope code is reported as
    // INTERNAL, and without an envelope message it uses the status number; for example, 502 with
    // "Bad Gateway" gives INTERNAL and "502". Status 0 stands for a transport failure.
    void outcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        using K = ApiResult::Kind;
        QTest::newRow("json success") << 200 << QByteArray(R"({"ok":true})") << int(K::Ok) << "" << "";
        QTest::newRow("204 without body") << 204 << QByteArray() << int(K::Ok) << "" << "";
        QTest::newRow("success with empty body") << 200 << QByteArray() << int(K::ParseFailure) << "" << "";
        QTest::newRow("success with html") << 200 << QByteArray("<html>") << int(K::ParseFailure) << "" << "";
        QTest::newRow("error envelope") << 409 << QByteArray(R"({"error":{"code":"CONFLICT","message":"Sudah ada."}})")
                                        << int(K::ApiFailure) << "CONFLICT" << "Sudah ada.";
        QTest::newRow("json without error") << 500 << QByteArray(R"({"detail":"x"})") << int(K::ApiFailure)
                                            << "INTERNAL" << "500";
        QTest::newRow("not json") << 502 << QByteArray("Bad Gateway") << int(K::ApiFailure) << "INTERNAL" << "502";
        QTest::newRow("envelope without code") << 400 << QByteArray(R"({"error":{"message":"Salah."}})")
                                               << int(K::ApiFailure) << "INTERNAL" << "Salah.";
        QTest::newRow("no answer") << 0 << QByteArray() << int(K::NetworkFailure) << "" << "";
    }
    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(QString, message);
        Fixture f;
        // status and body are captured by reference; they live until the end of the test, well
        // after the answer is built.
        f.transport.setAnswer([&](const HttpRequest&) {
            return status ? FakeTransport::reply(status, body) : FakeTransport::networkFailure();
        });
        const ApiResult result = f.json(QStringLiteral("/api/x"));
        QCOMPARE(int(result.kind), kind);
        // API failures show the server's message through messageOr; the status is checked too.
        if (result.isApiError()) {
            QCOMPARE(result.error.code, code);
            QCOMPARE(result.error.message, message);
            QCOMPARE(result.error.status, status);
            QCOMPARE(result.messageOr(QStringLiteral("Gagal.")), message);
        } else if (!result.ok()) {
            // Failures without an ApiError show the screen's own text.
            QCOMPARE(result.messageOr(QStringLiteral("Gagal.")), QStringLiteral("Gagal."));
        }
    }

    // The token rules applied to every answer.
    void authHeaders_data()
    {
        QTest::addColumn<QString>("held");       // token held when the request is sent
        QTest::addColumn<QString>("heldLater");  // token held when the answer comes ("" = unchanged)
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("rotated");
        QTest::addColumn<QString>("expectedToken");
        QTest::addColumn<int>("expectedResets");
        // A non-empty set-auth-token header replaces the token. A 401 clears the token and counts
        // one reset only when the token sent is still the one held and no rotated token came with
        // the answer; 403 never resets. For example, in the late-401 row the request went out with
        // "old", then "fresh" was set before the answer, so the 401 leaves "fresh" and counts no
        // reset.
        QTest::newRow("rotation replaces the token") << "old" << "" << 200 << QByteArray("new") << "new" << 0;
        QTest::newRow("empty rotation header ignored") << "old" << "" << 200 << QByteArray("") << "old" << 0;
        QTest::newRow("401 for the held token ends it") << "old" << "" << 401 << QByteArray() << "" << 1;
        QTest::newRow("late 401 for an old token") << "old" << "fresh" << 401 << QByteArray() << "fresh" << 0;
        QTest::newRow("401 without a token") << "" << "" << 401 << QByteArray() << "" << 0;
        QTest::newRow("401 with a rotated token keeps it") << "old" << "" << 401 << QByteArray("new") << "new" << 0;
        QTest::newRow("403 keeps the session") << "old" << "" << 403 << QByteArray() << "old" << 0;
    }
    void authHeaders()
    {
        QFETCH(QString, held);
        QFETCH(QString, heldLater);
        QFETCH(int, status);
        QFETCH(QByteArray, rotated);
        QFETCH(QString, expectedToken);
        QFETCH(int, expectedResets);
        Fixture f;
        f.tokens.setToken(held);
        QSignalSpy resets(&f.api, &ApiClient::sessionReset);
        bool done = false;
        ApiResult result;
        // No answer function is set, so the request waits in the fake and the token can be changed
        // between send and answer.
        f.api.apiJson(QStringLiteral("/api/me"), {}, nullptr, [&](const ApiResult& r) {
            result = r;
            done = true;
        });
        if (!heldLater.isEmpty())
            f.tokens.setToken(heldLater);
        HttpHeaders headers;
        if (!rotated.isNull())
            headers.append({"set-auth-token", rotated});
        // respond() calls the parked callback directly, so done is expected to be true on the very
        // next line.
        f.transport.respond(FakeTransport::reply(status, "{}", headers));
        QVERIFY(done);
        QCOMPARE(f.tokens.token(), expectedToken);
        QCOMPARE(resets.count(), expectedResets);
        // The epoch starts at zero and rises by one with each reset, so it equals the reset count.
        QCOMPARE(f.api.sessionEpoch(), expectedResets);
        // The caller still receives the failure.
        QCOMPARE(result.ok(), status < 300);
    }

    void downloadKeepsBytesAndHeaders()
    {
        Fixture f;
        f.transport.setAnswer([](const HttpRequest&) {
            // The length is given explicitly, so the embedded zero byte stays in the body: 8 text
            // bytes plus two bytes make 10.
            return FakeTransport::reply(200, QByteArray("%PDF-1.4\x00\x01", 10),
                                        {{"Content-Disposition", "attachment; filename=\"laporan.pdf\""}});
        });
        ApiResult result;
        bool done = false;
        f.api.download(QStringLiteral("/api/reports/1/pdf"), "application/pdf", nullptr, [&](const ApiResult& r) {
            result = r;
            done = true;
        });
        QTRY_VERIFY(done);
        QVERIFY(result.ok());
        QCOMPARE(result.bytes.size(), 10);
        QCOMPARE(headerValue(f.transport.last().headers, "accept"), QByteArray("application/pdf"));
        QCOMPARE(headerValue(result.headers, "content-disposition"), QByteArray("attachment; filename=\"laporan.pdf\""));
    }

    // The http base URL here is refused, while Fixture's https one is accepted. The call must fail
    // as a network error on a later event-loop turn, and no request, and so no held token, may
    // reach the transport.
    void refusedBaseUrlSendsNothing()
    {
        FakeTransport transport;
        TokenStore tokens{memoryStore()};
        tokens.setToken(QStringLiteral("secret"));
        ApiClient api(QStringLiteral("http://api.example.id"), &tokens, &transport);
        QVERIFY(!api.isApiConfigured());
        QVERIFY(api.baseUrlProblem().contains(QStringLiteral("http://api.example.id")));
        ApiResult result;
        bool done = false;
        api.apiJson(QStringLiteral("/api/me"), {}, nullptr, [&](const ApiResult& r) {
            result = r;
            done = true;
        });
        QVERIFY(!done); // never inside the call
        QTRY_VERIFY(done);
        QVERIFY(result.isNetworkError());
        QCOMPARE(transport.requests().size(), 0);
    }

    // The context is destroyed before respond() delivers the answer, so the callback must not run.
    void destroyedContextGetsNoAnswer()
    {
        Fixture f;
        bool called = false;
        {
            QObject context;
            f.api.apiJson(QStringLiteral("/api/me"), {}, &context, [&](const ApiResult&) { called = true; });
        }
        f.transport.respond(FakeTransport::reply(200, "{}"));
        QVERIFY(!called);
    }
};

// Needs only a core application, which is enough for the timers and event loops these tests use.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"
