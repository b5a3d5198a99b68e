#include <QtTest>

#include <fstream>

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
};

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
    std::filesystem::create_directories(served / "sub");
    std::ofstream(served / "latest.json") << R"({"version":"0.3.0"})";
    std::ofstream(served / "lumora-0.3.0.tar.gz") << std::string(200 * 1024, 'x');
    std::ofstream(served / "sub" / "inside.txt") << "inside";
    std::ofstream(served / ".hidden") << "hidden";
    std::ofstream(base / "secret.txt") << "secret";

    ServiceFixture f(Seed::None, served);
    httplib::Client client("127.0.0.1", f.port());
    const auto r = client.Get(path.toStdString());
    QVERIFY(bool(r));
    QCOMPARE(r->status, status);
    if (status == 200) {
        if (path.endsWith(".json"))
            QCOMPARE(QString::fromStdString(r->body), QString(R"({"version":"0.3.0"})"));
        else
            QCOMPARE(r->body.size(), std::size_t(200 * 1024));
    } else {
        QCOMPARE(QString::fromStdString(json::parse(r->body)["error"]["code"]), code);
        QVERIFY(r->body.find("secret") == std::string::npos);
    }
}

void TransportTest::downloadsWithoutFolder()
{
    ServiceFixture f;
    const auto answer = f.get("/unduh/latest.json");
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.code(), QString("NOT_FOUND"));
}

void TransportTest::unknownAddressAnswersEnvelope()
{
    ServiceFixture f;
    const auto answer = f.get("/api/tidak-ada");
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.code(), QString("NOT_FOUND"));
    QVERIFY(!answer.text(nlohmann::json::json_pointer("/error/message")).isEmpty());
}

QTEST_GUILESS_MAIN(TransportTest)
#include "tst_transport.moc"
