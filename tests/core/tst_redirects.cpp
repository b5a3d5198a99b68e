// The token over real loopback HTTP: redirects within the service keep it,
// redirects to another origin lose it.
#include "core/api_client.h"
#include "core/token_store.h"

#include <httplib.h>

#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>

using namespace lumora;

namespace {

// A cpp-httplib server on a free loopback port, run on its own thread, that
// remembers the Authorization header of every request.
class LocalServer
{
public:
    // bind_to_any_port picks a free port synchronously, so port() and origin() are valid as soon
    // as the constructor returns; listening then runs on the background thread.
    LocalServer()
    {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    // stop() must come before join(): the listening thread only returns once the server is
    // stopped, so joining first would hang.
    ~LocalServer()
    {
        m_server.stop();
        m_thread.join();
    }
    httplib::Server& server() { return m_server; }
    int port() const { return m_port; }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    void record(const httplib::Request& req)
    {
        const std::lock_guard lock(m_mutex);
        m_seen.append(req.has_header("Authorization") ? QString::fromStdString(req.get_header_value("Authorization"))
                                                      : QStringLiteral("<none>"));
    }
    // Returns a copy taken under the lock, so the caller can inspect it while the server keeps
    // running.
    QStringList seen()
    {
        const std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    QStringList m_seen;
};

// A memory backend keeps the test token off disk and out of any credential store.
TokenStore::Options memoryStore()
{
    TokenStore::Options options;
    options.backend = TokenStore::Backend::Memory;
    return options;
}

} // namespace

class TestRedirects : public QObject
{
    Q_OBJECT

private slots:
    // Two ports on the same host are different origins, so the cross-origin rows differ from the
    // same-origin row only by port.
    void redirect_data()
    {
        QTest::addColumn<bool>("crossOrigin");
        QTest::addColumn<QString>("method");
        QTest::newRow("same origin GET") << false << "GET";
        QTest::newRow("other port GET") << true << "GET";
        QTest::newRow("other port POST") << true << "POST";
    }
    void redirect()
    {
        QFETCH(bool, crossOrigin);
        QFETCH(QString, method);
        LocalServer service;
        LocalServer elsewhere;
        // Waits until both listening threads have actually started before any request is sent.
        QTRY_VERIFY(service.server().is_running() && elsewhere.server().is_running());

        const std::string target = (crossOrigin ? elsewhere.origin() : service.origin()).toStdString() + "/landing";
        // Logs the request and answers 302 with the absolute landing address, either on this
        // server or on the other one.
        const auto bounce = [&service, target](const httplib::Request& req, httplib::Response& res) {
            service.record(req);
            res.set_redirect(target, 302);
        };
        service.server().Get("/api/files/1", bounce);
        service.server().Post("/api/files/1", bounce);
        // Builds a landing handler that logs into the given server and returns the JSON the test
        // checks.
        auto land = [](LocalServer& s) {
            return [&s](const httplib::Request& req, httplib::Response& res) {
                s.record(req);
                res.set_content(R"({"landed":true})", "application/json");
            };
        };
        service.server().Get("/landing", land(service));
        // Only GET routes exist at the landing path, so a redirected POST can only succeed if it
        // is sent again as a request that the GET route serves.
        elsewhere.server().Get("/landing", land(elsewhere));

        TokenStore tokens(memoryStore());
        tokens.setToken(QStringLiteral("secret-token"));
        ApiClient api(service.origin(), &tokens);
        RequestOptions options;
        options.method = method.toUtf8();
        if (method == QLatin1String("POST"))
            options.body = RequestBody::text("{}");
        ApiResult result;
        bool done = false;
        api.apiJson(QStringLiteral("/api/files/1"), options, nullptr, [&](const ApiResult& r) {
            result = r;
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QVERIFY2(result.ok(), qPrintable(result.networkMessage));
        QCOMPARE(result.json.toObject().value("landed").toBool(), true);

        // The first request always carries the token. Cross-origin, the other server must see
        // exactly one request with no header, while same-origin the service sees both hops with
        // the token.
        const QStringList first = service.seen();
        QVERIFY(!first.isEmpty());
        QCOMPARE(first.first(), QStringLiteral("Bearer secret-token"));
        if (crossOrigin)
            QCOMPARE(elsewhere.seen(), QStringList{QStringLiteral("<none>")});
        else
            QCOMPARE(first, QStringList({QStringLiteral("Bearer secret-token"), QStringLiteral("Bearer secret-token")}));
    }

    void endlessRedirectsStop()
    {
        LocalServer service;
        QTRY_VERIFY(service.server().is_running());
        service.server().Get("/loop", [&service](const httplib::Request& req, httplib::Response& res) {
            service.record(req);
            // A relative redirect back to the same path loops forever unless the client stops
            // following.
            res.set_redirect("/loop", 302);
        });
        TokenStore tokens(memoryStore());
        ApiClient api(service.origin(), &tokens);
        ApiResult result;
        bool done = false;
        api.apiJson(QStringLiteral("/loop"), {}, nullptr, [&](const ApiResult& r) {
            result = r;
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QVERIFY(result.isNetworkError());
        // The original request plus MaxRedirects follow-ups reach the server before the client
        // gives up with a network error.
        QCOMPARE(service.seen().size(), NetworkTransport::MaxRedirects + 1);
    }
};

QTEST_GUILESS_MAIN(TestRedirects)
#include "tst_redirects.moc"
