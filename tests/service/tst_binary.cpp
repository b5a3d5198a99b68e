/*
 * Runs the built service program as a child process and checks it from outside. start() launches
 * it, reads its first stdout line and takes the chosen port from it, and the tests then send HTTP
 * requests to that port. startsSeedsAndStops starts the program twice on one temporary database
 * with the demo seed. Each run signs in with the password taken from the environment and expects a
 * clean stop. refusesBadOptions runs the program with each bad command line in its data table and
 * expects exit code 2 and the usage word on stderr.
 */
#include <QtTest>

#include <QProcess>
#include <QRegularExpression>

#include <httplib.h>
#include <nlohmann/json.hpp>

// The built lumora-service program as scripts and the client's tests start it.
class ServiceBinaryTest : public QObject
{
    Q_OBJECT

private slots:
    void startsSeedsAndStops();
    void refusesBadOptions_data();
    void refusesBadOptions();

private:
    // Starts the program and returns the port of its first line (0 on failure).
    int start(QProcess& process, const QStringList& args);
};

int ServiceBinaryTest::start(QProcess& process, const QStringList& args)
{
    process.setProgram(LUMORA_SERVICE_BINARY);
    process.setArguments(args);
    process.start();
    if (!process.waitForStarted(10000))
        return 0;
    QByteArray first;
    // readLine can return part of a line when only part has arrived, so bytes are gathered until a
    // newline is seen. Thirty seconds without output counts as failure and gives port 0.
    while (!first.contains('\n')) {
        if (!process.waitForReadyRead(30000))
            return 0;
        first += process.readLine();
    }
    const auto match =
        QRegularExpression(R"(^listening on http://127\.0\.0\.1:(\d+)\n$)").match(QString(first));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

void ServiceBinaryTest::startsSeedsAndStops()
{
    QTemporaryDir dir;
    // Port 0 leaves the port choice to the system, which is why start() reads the real port back
    // from the output instead of using a fixed one.
    const QStringList args = {"--port", "0", "--db", dir.path() + "/data/service.db",
                              "--seed", "demo", "--password-cost", "minimal"};
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("LUMORA_DEMO_PASSWORD", "sandi-dari-env");

    // Both runs use the same database file, so the second run checks the program against data the
    // first run already seeded.
    for (int run = 0; run < 2; ++run) {
        QProcess process;
        process.setProcessEnvironment(env);
        const int port = start(process, args);
        QVERIFY2(port > 0, process.readAllStandardError().constData());
        // The banner follows the first line. The test waits for more output and then 100 ms more
        // so the banner has arrived before stdout is read in full.
        QVERIFY(process.waitForReadyRead(5000) || process.bytesAvailable() > 0);
        QTest::qWait(100);
        const QString banner = QString::fromUtf8(process.readAllStandardOutput());
        // Every demo login is listed; the password set in the environment is not printed.
        QVERIFY(banner.contains("owner@bengkel-maju.test"));
        QVERIFY(banner.contains("operator@lumora.test"));
        QVERIFY(!banner.contains("sandi-dari-env"));

        httplib::Client client("127.0.0.1", port);
        const auto signIn = client.Post(
            "/api/auth/sign-in/email",
            R"({"email":"owner@bengkel-maju.test","password":"sandi-dari-env"})", "application/json");
        QVERIFY(bool(signIn));
        QCOMPARE(signIn->status, 200);
        // The session token comes back in a response header, not in the body, and is sent as a
        // bearer token in the next requests.
        const std::string token = signIn->get_header_value("set-auth-token");
        const auto me = client.Get("/api/me", {{"Authorization", "Bearer " + token}});
        QVERIFY(bool(me));
        QCOMPARE(me->status, 200);
        // The second start finds the seeded database and adds nobody.
        const auto org = client.Get("/api/organizations/current", {{"Authorization", "Bearer " + token}});
        QCOMPARE(nlohmann::json::parse(org->body)["branches"].size(), std::size_t(2));

        // terminate() asks the program to stop rather than killing it. The checks below require it
        // to finish within 10 s with a normal exit and code 0.
        process.terminate();
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
}

void ServiceBinaryTest::refusesBadOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown seed") << QStringList{"--seed", "contoh"};
    QTest::newRow("port out of range") << QStringList{"--port", "70000"};
    QTest::newRow("flag without value") << QStringList{"--db"};
    QTest::newRow("unknown flag") << QStringList{"--verbose", "1"};
    QTest::newRow("short demo password") << QStringList{"--seed", "demo", "--demo-password", "abc"};
}

void ServiceBinaryTest::refusesBadOptions()
{
    QFETCH(QStringList, args);
    QProcess process;
    // Only the bad options are passed, and the test waits up to 10 s for the program to exit on
    // its own. Code 2 separates a refusal from success or a crash.
    process.start(LUMORA_SERVICE_BINARY, args);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("Pemakaian"));
}

QTEST_GUILESS_MAIN(ServiceBinaryTest)
#include "tst_binary.moc"
