/*
 * Registers test routes on a private httplib::Server through Router to check the order rule for
 * request handling. A Change route's read step may use the body but not the database. Its apply
 * step may use the database but not the body. A plain handler must read the body before taking the
 * database, and each broken order answers 500 INTERNAL. The server is bound and started on a
 * background thread in initTestCase and stopped in cleanupTestCase. The second test instead walks
 * every non-GET route of a demo-seeded service and sends it hostile bodies.
 */
#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/http/router.h"
#include "service_fixture.h"

#include <QtTest>
#include <regex>
#include <thread>

using namespace lumora::service;

namespace {

// The value the read step hands to the apply step.
struct Sent
{
    std::string text;
};

Sent readText(RequestContext& ctx)
{
    // Runs as the read step, so the body is read before any database access. An empty text is
    // refused here with the VALIDATION code the rows expect.
    const std::string text = textField(ctx.body(), "text");
    if (text.empty())
        throw validationError("Teks wajib diisi.");
    return {text};
}

Reply storeText(RequestContext& ctx, const Sent& in)
{
    // Taking the database in the apply step is the allowed order. The handle is not used further.
    auto db = ctx.db();
    return Reply::json({{"stored", in.text}});
}

} // namespace

// The route shape every area uses for changes: the request is read and
// checked before the database is taken, and the order cannot be turned
// around by mistake.
class RouteShapeTest : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void requestIsReadBeforeTheDatabase_data();
    void requestIsReadBeforeTheDatabase();
    void everyAreaReadsHostileBodiesFirst_data();
    void everyAreaReadsHostileBodiesFirst();

  private:
    std::unique_ptr<ServiceFixture> m_fixture;
    httplib::Server m_server;
    std::thread m_thread;
    std::unique_ptr<httplib::Client> m_client;
};

void RouteShapeTest::initTestCase()
{
    m_fixture = std::make_unique<ServiceFixture>();
    Router router(m_server, m_fixture->service().services());
    // Sent is deduced from readText and storeText here. The later routes name Change<Sent> because
    // their read steps are lambdas.
    router.post("/change", Change{readText, storeText}, Access::Public);
    router.post("/read-takes-database",
                Change<Sent>{[](RequestContext& ctx) {
                                 // A read step that takes the database; the row for this path
                                 // expects 500.
                                 auto db = ctx.db();
                                 return Sent{"x"};
                             },
                             storeText},
                Access::Public);
    router.post(
        "/apply-reads-body",
        Change<Sent>{[](RequestContext&) { return Sent{"x"}; },
                     [](RequestContext& ctx, const Sent&) { return Reply::json(ctx.body()); }},
        Access::Public);
    router.post(
        "/plain-body-after-database",
        [](RequestContext& ctx) {
            {
                auto db = ctx.db();
            }
            return Reply::json(ctx.body());
        },
        Access::Public);
    router.post(
        "/plain-body-first",
        [](RequestContext& ctx) {
            // The body is copied out before the database is taken, which is the accepted order.
            // The reply echoes it back.
            const nlohmann::json body = ctx.body();
            auto db = ctx.db();
            return Reply::json(body);
        },
        Access::Public);
    // bind_to_any_port picks a free loopback port and returns it, so the client can be built
    // before the listening thread runs.
    const int port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // The socket listens from bind on; requests wait in its queue until accepted.
    m_client = std::make_unique<httplib::Client>("127.0.0.1", port);
}

void RouteShapeTest::cleanupTestCase()
{
    // Teardown order: drop the client, stop the server so listen_after_bind returns, and join the
    // thread. Only then destroy the fixture, whose services the handlers use.
    m_client.reset();
    m_server.stop();
    m_thread.join();
    m_fixture.reset();
}

void RouteShapeTest::requestIsReadBeforeTheDatabase_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer"); // the stored text, or the error code

    QTest::newRow("change") << "/change"
                            << R"({"text":"halo"})" << 200 << "halo";
    QTest::newRow("malformed body refused by the read step") << "/change"
                                                             << "[" << 400 << "BAD_REQUEST";
    QTest::newRow("invalid field refused by the read step")
        << "/change"
        << R"({"text":""})" << 400 << "VALIDATION";
    // Programming errors: the service answers 500 rather than run the wrong order.
    QTest::newRow("read step takes the database") << "/read-takes-database"
                                                  << "{}" << 500 << "INTERNAL";
    QTest::newRow("apply step reads the body") << "/apply-reads-body"
                                               << "{}" << 500 << "INTERNAL";
    QTest::newRow("plain handler reads the body after the database") << "/plain-body-after-database"
                                                                     << "{}" << 500 << "INTERNAL";
    // The answer is empty because this reply has no "stored" member. The echoed "text" is checked
    // below instead.
    QTest::newRow("plain handler reads the body first") << "/plain-body-first"
                                                        << R"({"text":"halo"})" << 200 << "";
}

void RouteShapeTest::requestIsReadBeforeTheDatabase()
{
    QFETCH(QString, path);
    QFETCH(QString, body);
    QFETCH(int, status);
    QFETCH(QString, answer);
    const auto result = m_client->Post(path.toStdString(), body.toStdString(), "application/json");
    QVERIFY(result);
    QCOMPARE(result->status, status);
    const auto json = nlohmann::json::parse(result->body);
    // Success rows with an answer check the stored text, and refusals check error.code.
    if (status == 200 && !answer.isEmpty())
        QCOMPARE(QString::fromStdString(json.at("stored").get<std::string>()), answer);
    if (status != 200)
        QCOMPARE(QString::fromStdString(json.at("error").at("code").get<std::string>()), answer);
    if (path == "/plain-body-first")
        QCOMPARE(QString::fromStdString(json.at("text").get<std::string>()), QString("halo"));
}

void RouteShapeTest::everyAreaReadsHostileBodiesFirst_data()
{
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QByteArray>("body");
    // 200 KiB of unclosed brackets.
    QTest::newRow("unclosed brackets") << "application/json" << QByteArray(200 * 1024, '[');
    QTest::newRow("a key twice") << "application/json" << QByteArray(R"({"amount":1,"amount":777777})");
    QTest::newRow("not JSON") << "text/plain" << QByteArray(R"({"reason":"teks"})");
    QTest::newRow("over the JSON cap") << "application/json"
                                       << QByteArray(R"({"reason":")") + QByteArray(300 * 1024, 'x') + "\"}";
}

// Every change route of every area, found through the service's own route
// list, meets hostile bodies: each is refused or ignored, and none is read
// after the database was taken (which answers 500, see above). New areas are
// covered as soon as they register their routes.
void RouteShapeTest::everyAreaReadsHostileBodiesFirst()
{
    QFETCH(QString, contentType);
    QFETCH(QByteArray, body);
    ServiceFixture f(Seed::Demo);
    // This client targets the demo fixture's own port, not the test server from initTestCase.
    httplib::Client client("127.0.0.1", f.port());
    int changeRoutes = 0;
    for (const auto& route : f.service().routes()) {
        // Only change routes are probed; GET takes no body here.
        if (route.method == "GET")
            continue;
        ++changeRoutes;
        // A record id for every capture; a fresh session per route, since
        // one of them signs out.
        const std::string path = std::regex_replace(route.pattern, std::regex(R"(\([^)]*\))"), "x");
        const std::string token = f.signIn("owner@bengkel-maju.test");
        QVERIFY(!token.empty());
        const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
        // POST, PUT and PATCH get their own calls. Any other method is sent as DELETE with the
        // body.
        httplib::Result r = route.method == "POST"    ? client.Post(path, auth, body.toStdString(), contentType.toStdString())
                            : route.method == "PUT"   ? client.Put(path, auth, body.toStdString(), contentType.toStdString())
                            : route.method == "PATCH" ? client.Patch(path, auth, body.toStdString(), contentType.toStdString())
                                                      : client.Delete(path, auth, body.toStdString(), contentType.toStdString());
        const std::string where = route.method + " " + route.pattern;
        QVERIFY2(r, where.c_str());
        // Anything but 500 passes: a 4xx refusal, or a success that ignored the body.
        QVERIFY2(r->status != 500, (where + ": " + r->body).c_str());
    }
    // Requires at least five change routes, so an empty or unreachable route list cannot pass
    // without checking anything.
    QVERIFY(changeRoutes >= 5);
}

QTEST_APPLESS_MAIN(RouteShapeTest)
#include "tst_route_shape.moc"
