/*
 * Exercises the service's HTTP transport end to end. Each test starts a ServiceFixture, sometimes
 * with a temporary served folder and custom TransportLimits, then talks to its port through
 * httplib::Client or through RawConnection, which writes raw request bytes and reads one response
 * per read call. The cases cover which names the /unduh/ route serves or refuses, and Range
 * headers answered with the whole file. They also cover pipelining order, workers being released
 * by idle and slow connections, stop() closing open sockets, ambiguous body framing and the body
 * cap on chunked uploads. Error answers are checked through the JSON envelope's error.code field.
 */
#include <QtTest>

#include <fstream>
#include <memory>

#include "raw_http.h"
#include "service_fixture.h"

using nlohmann::json;

class TransportTest : public QObject
{
    Q_OBJECT

private slots:
    void downloads_data();
    void downloads();
    void downloadsWithoutFolder();
    void unknownAddressAnswersEnvelope();
    void rangeRequestsGetTheWholeFile_data();
    void rangeRequestsGetTheWholeFile();
    void pipelinedRequestsAreAnsweredInOrder();
    void idleConnectionsDoNotStarveNewClients();
    void slowSendersAreCutOff();
    void stopClosesIdleConnectionsAtOnce();
    void unclearFramingIsRefused_data();
    void unclearFramingIsRefused();
    void chunkedBodiesMeetTheSameCap();
};

namespace {

// A downloads folder with a few small files named after their content.
struct Downloads
{
    // Every test declares Downloads before its ServiceFixture, so the folder is removed only after
    // the fixture serving it has been destroyed.
    QTemporaryDir root;
    std::filesystem::path dir() const { return root.path().toStdString(); }
    // Each of a.txt, b.txt and c.txt holds its own one-letter name, so a body of "a" proves which
    // file was served. The package holds packageBytes 'x' bytes (204800 by default), so a test can
    // compare it with a string of the same size.
    explicit Downloads(std::size_t packageBytes = 200 * 1024)
    {
        for (const char* name : {"a", "b", "c"})
            std::ofstream(dir() / (std::string(name) + ".txt")) << name;
        std::ofstream(dir() / "lumora-0.3.0.tar.gz") << std::string(packageBytes, 'x');
    }
};

// Extra header lines are appended as given, each already ending in CRLF, e.g. "Range:
// bytes=0-99\r\n".
std::string get(const std::string& path, const std::string& extra = {})
{
    return RawConnection::request("GET", path, extra);
}

} // namespace

// The two served files expect 200 and an empty code. The remaining rows try to leave the served
// folder through "..", percent-encoded slash, dots or backslash, a sub folder, a dot-file or an
// empty name, and each expects 400 INVALID_NAME, except the missing package, which expects 404
// NOT_FOUND.
void TransportTest::downloads_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    QTest::newRow("manifest") << "/unduh/latest.json" << 200 << "";
    QTest::newRow("package") << "/unduh/lumora-0.3.0.tar.gz" << 200 << "";
    QTest::newRow("missing file") << "/unduh/lumora-9.9.9.tar.gz" << 404 << "NOT_FOUND";
    QTest::newRow("parent folder") << "/unduh/../service.db" << 400 << "INVALID_NAME";
    QTest::newRow("encoded slash") << "/unduh/..%2Fsecret.txt" << 400 << "INVALID_NAME";
    QTest::newRow("encoded dots") << "/unduh/%2e%2e" << 400 << "INVALID_NAME";
    QTest::newRow("backslash") << "/unduh/..%5Csecret.txt" << 400 << "INVALID_NAME";
    QTest::newRow("sub folder") << "/unduh/sub/inside.txt" << 400 << "INVALID_NAME";
    QTest::newRow("hidden file") << "/unduh/.hidden" << 400 << "INVALID_NAME";
    QTest::newRow("empty name") << "/unduh/" << 400 << "INVALID_NAME";
}

void TransportTest::downloads()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, code);
    QTemporaryDir root;
    const std::filesystem::path base = root.path().toStdString();
    const auto served = base / "unduh";
    // The sub folder and .hidden really exist inside the served folder, so their refusals can only
    // come from the name rules and not from a missing file. secret.txt sits one level above it.
    std::filesystem::create_directories(served / "sub");
    std::ofstream(served / "latest.json") << R"({"version":"0.3.0"})";
    std::ofstream(served / "lumora-0.3.0.tar.gz") << std::string(200 * 1024, 'x');
    std::ofstream(served / "sub" / "inside.txt") << "inside";
    std::ofstream(served / ".hidden") << "hidden";
    std::ofstream(base / "secret.txt") << "secret";

    // Only the unduh folder is handed to the fixture as its downloads folder, while base, which
    // holds secret.txt, is not.
    ServiceFixture f(Seed::None, served);
    httplib::Client client("127.0.0.1", f.port());
    const auto r = client.Get(path.toStdString());
    QVERIFY(bool(r));
    QCOMPARE(r->status, status);
    // The .json row compares the exact manifest text, and the package row compares only the
    // length, 200 * 1024 = 204800 bytes.
    if (status == 200) {
        if (path.endsWith(".json"))
            QCOMPARE(QString::fromStdString(r->body), QString(R"({"version":"0.3.0"})"));
        else
            QCOMPARE(r->body.size(), std::size_t(200 * 1024));
    } else {
        // Besides the expected code, the error body must not contain "secret", the content of the
        // file outside the served folder.
        QCOMPARE(QString::fromStdString(json::parse(r->body)["error"]["code"]), code);
        QVERIFY(r->body.find("secret") == std::string::npos);
    }
}

void TransportTest::downloadsWithoutFolder()
{
    // This fixture gets no downloads folder argument, yet the manifest path still answers an
    // ordinary 404 NOT_FOUND envelope.
    ServiceFixture f;
    const auto answer = f.get("/unduh/latest.json");
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.code(), QString("NOT_FOUND"));
}

void TransportTest::unknownAddressAnswersEnvelope()
{
    ServiceFixture f;
    // Unrouted /api/ addresses use the same envelope as file errors: 404, NOT_FOUND and a
    // non-empty error.message.
    const auto answer = f.get("/api/tidak-ada");
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.code(), QString("NOT_FOUND"));
    QVERIFY(!answer.text(nlohmann::json::json_pointer("/error/message")).isEmpty());
}

void TransportTest::rangeRequestsGetTheWholeFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("bytes"); // -1: an error envelope
    // Whether the range lies inside the 204800-byte package, starts past its end or names several
    // parts, every row on an existing file expects 200 with the whole file. Only the missing file
    // differs.
    QTest::newRow("first 100 bytes") << "/unduh/lumora-0.3.0.tar.gz" << "bytes=0-99" << 200 << 200 * 1024;
    QTest::newRow("past the end") << "/unduh/lumora-0.3.0.tar.gz" << "bytes=900000-" << 200 << 200 * 1024;
    QTest::newRow("several ranges") << "/unduh/lumora-0.3.0.tar.gz" << "bytes=0-1,5-9" << 200 << 200 * 1024;
    QTest::newRow("on a missing file") << "/unduh/tidak-ada.bin" << "bytes=0-3" << 404 << -1;
}

void TransportTest::rangeRequestsGetTheWholeFile()
{
    QFETCH(QString, path);
    QFETCH(QString, range);
    QFETCH(int, status);
    QFETCH(int, bytes);
    Downloads files;
    ServiceFixture f(Seed::None, files.dir());
    RawConnection c(f.port());
    QVERIFY(c.send(get(path.toStdString(), "Range: " + range.toStdString() + "\r\n")));
    const auto r = c.read();
    QVERIFY(r);
    QCOMPARE(r->status, status);
    // Every row, error rows included, requires the Content-Range header to read back as an empty
    // string.
    QCOMPARE(r->header("content-range"), std::string());
    if (bytes >= 0)
        QCOMPARE(r->body, std::string(static_cast<std::size_t>(bytes), 'x'));
    else
        QCOMPARE(QString::fromStdString(json::parse(r->body)["error"]["code"]), QString("NOT_FOUND"));
}

void TransportTest::pipelinedRequestsAreAnsweredInOrder()
{
    Downloads files;
    ServiceFixture f(Seed::None, files.dir());
    RawConnection c(f.port());
    // One write, three requests: the second and third arrive with the first.
    QVERIFY(c.send(get("/unduh/a.txt") + get("/unduh/tidak-ada") + get("/unduh/c.txt")));
    // One response comes back per read, so the read order is the answer order, and the 404 in the
    // middle must neither drop nor shift the third answer.
    const auto first = c.read();
    const auto second = c.read();
    const auto third = c.read();
    QVERIFY(first && second && third);
    QCOMPARE(first->body, std::string("a"));
    QCOMPARE(second->status, 404);
    QCOMPARE(third->body, std::string("c"));
    // The connection is still usable afterwards.
    QVERIFY(c.send(get("/unduh/b.txt")));
    const auto fourth = c.read();
    QVERIFY(fourth);
    QCOMPARE(fourth->body, std::string("b"));
}

void TransportTest::idleConnectionsDoNotStarveNewClients()
{
    Downloads files;
    ServiceFixture f(Seed::None, files.dir());
    // More kept-alive connections than there are workers, each answered once
    // and then left idle: later ones are answered only because idle ones give
    // their workers up, and so is the client that comes after them all.
    const auto workers = static_cast<int>(f.service().transportLimits().workerCount());
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < workers + 16; ++i) {
        idle.push_back(std::make_unique<RawConnection>(f.port()));
        // All requests are sent before any answer is read, so later connections wait while earlier
        // ones are answered and go idle.
        QVERIFY(idle.back()->send(get("/unduh/a.txt")));
    }
    // Failure bounds only, far below the idle keep-alive time these
    // connections would otherwise hold their workers for.
    constexpr int kFailAfterMs = 5'000;
    // Answers are read in opening order, and each read fails the test after 5000 ms.
    for (auto& c : idle) {
        const auto r = c->read(kFailAfterMs);
        QVERIFY(r);
        QCOMPARE(r->status, 200);
    }
    // The newcomer connects only after every earlier connection has been answered and left idle.
    RawConnection newcomer(f.port());
    QVERIFY(newcomer.send(get("/unduh/b.txt")));
    const auto r = newcomer.read(kFailAfterMs);
    QVERIFY(r);
    QCOMPARE(r->body, std::string("b"));
}

void TransportTest::slowSendersAreCutOff()
{
    Downloads files;
    lumora::service::TransportLimits limits;
    // With two workers, two slow clients are enough to occupy every worker, and the 300 ms header
    // deadline frees them long before the idle keep-alive would.
    limits.workers = 2;
    limits.headerDeadline = std::chrono::milliseconds(300);
    ServiceFixture f(Seed::None, files.dir(), limits);
    // Both workers held by clients that never finish their headers...
    RawConnection slow1(f.port());
    RawConnection slow2(f.port());
    // One client stops after a complete header line and the other in the middle of a header name,
    // so both partial states must hit the deadline.
    QVERIFY(slow1.send("GET /unduh/a.txt HTTP/1.1\r\nHost: x\r\n"));
    QVERIFY(slow2.send("GET /unduh/a.txt HTTP/1.1\r\nHo"));
    // ...are cut off at the header deadline, and the next client is answered.
    RawConnection next(f.port());
    QVERIFY(next.send(get("/unduh/b.txt")));
    const auto r = next.read();
    QVERIFY(r);
    QCOMPARE(r->body, std::string("b"));
    // closedByPeer confirms that the service closed the slow sockets itself.
    QVERIFY(slow1.closedByPeer());
    QVERIFY(slow2.closedByPeer());
}

void TransportTest::stopClosesIdleConnectionsAtOnce()
{
    Downloads files;
    lumora::service::TransportLimits limits;
    // A ten-minute keep-alive means the closes checked below cannot come from the idle timeout.
    limits.idleKeepAlive = std::chrono::minutes(10);
    ServiceFixture f(Seed::None, files.dir(), limits);
    RawConnection idle(f.port());
    RawConnection silent(f.port()); // never sends anything
    QVERIFY(idle.send(get("/unduh/a.txt")));
    // After its answer is read, idle is a connection waiting for its next request, unlike silent,
    // which never sent a first one.
    QVERIFY(idle.read());
    // stop() is called while both sockets are still open, and the closes are checked after it
    // returns.
    f.service().stop();
    // Without closing them the server would wait out their keep-alive time.
    QVERIFY(idle.closedByPeer());
    QVERIFY(silent.closedByPeer());
}

void TransportTest::unclearFramingIsRefused_data()
{
    QTest::addColumn<QString>("headers");
    QTest::addColumn<int>("status");
    // Conflicting lengths, or a length together with chunked encoding, must be refused with 400. A
    // repeated identical length is unambiguous, so that request reaches routing and gets the
    // ordinary 404 for an unknown /api/ address.
    QTest::newRow("two different lengths") << "Content-Length: 2\r\nContent-Length: 40\r\n" << 400;
    QTest::newRow("length and chunks") << "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n" << 400;
    QTest::newRow("the same length twice") << "Content-Length: 2\r\nContent-Length: 2\r\n" << 404;
}

void TransportTest::unclearFramingIsRefused()
{
    QFETCH(QString, headers);
    QFETCH(int, status);
    ServiceFixture f;
    RawConnection c(f.port());
    // Read with the first length, the rest would pose as the next request.
    const std::string body = "{}GET /unduh/smuggled HTTP/1.1\r\nHost: x\r\n\r\n";
    // The body starts with the two bytes "{}", so a Content-Length of 2 ends the body there and
    // leaves a complete GET for /unduh/smuggled in the buffer.
    QVERIFY(c.send("POST /api/tidak-ada HTTP/1.1\r\nHost: x\r\n" + headers.toStdString() +
                   "\r\n" + body));
    // Only one response is read, so the leftover GET must not produce an answer of its own before
    // it.
    const auto r = c.read();
    QVERIFY(r);
    QCOMPARE(r->status, status);
    if (status == 400) {
        // A refusal must both say Connection: close and actually close the socket, since the
        // leftover bytes cannot be told apart from a next request.
        QCOMPARE(r->header("connection"), std::string("close"));
        QVERIFY(c.closedByPeer());
    }
}

void TransportTest::chunkedBodiesMeetTheSameCap()
{
    ServiceFixture f;
    // The cap is read from the running service's limits, so the test follows whatever maxBodyBytes
    // is configured.
    const std::size_t cap = f.service().transportLimits().maxBodyBytes;
    RawConnection c(f.port());
    QVERIFY(c.send("POST /api/auth/sign-in/email HTTP/1.1\r\nHost: x\r\n"
                   "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"));
    // Each chunk carries 0x10000 = 65536 spaces under the hex size line "10000".
    const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
    // Sends until the service answers (or stops reading), then reads that answer.
    for (std::size_t sent = 0; sent < cap + 4 * 0x10000; sent += 0x10000) {
        if (!c.send(chunk))
            break;
    }
    // The final zero-size chunk is sent even after a failed send, and its result is not checked.
    c.send("0\r\n\r\n");
    const auto r = c.read();
    QVERIFY(r);
    // Only one answer is expected, 413 PAYLOAD_TOO_LARGE, although the chunked body never declared
    // its length up front.
    QCOMPARE(r->status, 413);
    QCOMPARE(QString::fromStdString(json::parse(r->body)["error"]["code"]),
             QString("PAYLOAD_TOO_LARGE"));
}

QTEST_GUILESS_MAIN(TransportTest)
#include "tst_transport.moc"
