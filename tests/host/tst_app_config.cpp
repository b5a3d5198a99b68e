/*
 * Checks how lumora::buildAppConfig turns a command line and an environment into an AppConfig. It
 * covers the defaults, the version and help actions, the order in which the service address
 * sources win, the inputs refused with a ConfigError naming the culprit, and how a bare argument
 * becomes a lumora: start address. Every case builds its own argument list with args() and its own
 * environment with envWith(), so nothing depends on the real process environment.
 */
#include "host/app_config.h"

#include <QTest>

using lumora::AppConfig;
using lumora::ConfigError;

namespace {

// A null string leaves LUMORA_API_URL out entirely, but a blank string is still inserted, which is
// how the "empty environment is ignored" row reaches the config.
QProcessEnvironment envWith(const QString& apiUrl)
{
    QProcessEnvironment env;
    if (!apiUrl.isNull())
        env.insert(QStringLiteral("LUMORA_API_URL"), apiUrl);
    return env;
}

// Prepends the program name so each list reads like a full command line, e.g. args({"--version"})
// gives {"lumora", "--version"}.
QStringList args(std::initializer_list<QString> rest)
{
    QStringList list{QStringLiteral("lumora")};
    list.append(QStringList(rest));
    return list;
}

} // namespace

class TestAppConfig : public QObject
{
    Q_OBJECT

  private slots:
    void defaults()
    {
        const AppConfig c = lumora::buildAppConfig(args({}), QProcessEnvironment());
        QCOMPARE(c.productName, QStringLiteral("Lumora"));
        QCOMPARE(c.version, QStringLiteral(LUMORA_TEST_VERSION));
        QCOMPARE(c.apiBaseUrl, QStringLiteral(LUMORA_TEST_API_BASE_URL));
        QCOMPARE(c.siteUrl, QStringLiteral(LUMORA_TEST_SITE_URL));
        // Only the shape of the id is pinned: at least two dots, as in a three-part reverse-domain
        // name.
        QVERIFY(c.applicationId.count(QLatin1Char('.')) >= 2);
        QCOMPARE(c.window.label, QStringLiteral("main"));
        QCOMPARE(c.window.title, QStringLiteral("Lumora"));
        QCOMPARE(c.window.size, QSize(1440, 900));
        QCOMPARE(c.window.minimumSize, QSize(1024, 700));
        QVERIFY(c.startAddress.isEmpty());
        QCOMPARE(c.action, AppConfig::Action::Run);
        QCOMPARE(c.quitAfterFirstFrame, false);
    }

    void versionText()
    {
        const AppConfig c = lumora::buildAppConfig(args({"--version"}), QProcessEnvironment());
        QCOMPARE(c.action, AppConfig::Action::PrintVersion);
        // The expected version is a literal here, so it has to change together with the version
        // the build supplies.
        QCOMPARE(lumora::versionText(c), QStringLiteral("Lumora 0.2.9"));
    }

    void serviceAddress_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment"); // null: variable not set
        QTest::addColumn<QString>("expected");

        const QString build = QStringLiteral(LUMORA_TEST_API_BASE_URL);
        // Rows rise in precedence: build setting, then environment, then --api-url. A blank
        // variable such as "  " falls back to the build value as if it were unset.
        QTest::newRow("build setting") << args({}) << QString() << build;
        QTest::newRow("empty environment is ignored") << args({}) << QString("  ") << build;
        QTest::newRow("environment")
            << args({}) << QString("http://127.0.0.1:9001") << "http://127.0.0.1:9001";
        QTest::newRow("command line")
            << args({"--api-url", "http://localhost:9002"}) << QString() << "http://localhost:9002";
        // Covers the --api-url=value spelling, while the row before it covers the separate-value
        // spelling.
        QTest::newRow("command line beats environment")
            << args({"--api-url=https://api.example.id"}) << QString("http://127.0.0.1:9001")
            << "https://api.example.id";
        QTest::newRow("trailing slashes dropped")
            << args({"--api-url", "https://api.example.id/v1//"}) << QString()
            << "https://api.example.id/v1";
    }

    void serviceAddress()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(QString, expected);
        QCOMPARE(lumora::buildAppConfig(arguments, envWith(environment)).apiBaseUrl, expected);
    }

    void rejectedInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("mentions");

        // The third column is text the ConfigError message must contain, so each refusal names the
        // option, variable or argument at fault.
        QTest::newRow("not http") << args({"--api-url", "ftp://example.id"}) << QString()
                                  << "--api-url";
        QTest::newRow("no host") << args({"--api-url", "http://"}) << QString() << "--api-url";
        QTest::newRow("relative") << args({"--api-url", "api.example.id"}) << QString()
                                  << "--api-url";
        QTest::newRow("empty value") << args({"--api-url", ""}) << QString() << "--api-url";
        QTest::newRow("bad environment")
            << args({}) << QString("localhost:8787") << "LUMORA_API_URL";
        QTest::newRow("unknown option") << args({"--bogus"}) << QString() << "bogus";
        QTest::newRow("option without value") << args({"--api-url"}) << QString() << "api-url";
        // Bare arguments are start addresses: two of them are refused, and so is one with a web
        // origin.
        QTest::newRow("two addresses")
            << args({"/kasbon", "/gaji"}) << QString() << "one start address";
        QTest::newRow("foreign address")
            << args({"https://evil.example/kasbon"}) << QString() << "start address";
    }

    void rejectedInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(QString, mentions);
        // Reaching QFAIL means the input was accepted. Only a ConfigError is caught here, and its
        // text is printed if the wording check fails.
        try {
            lumora::buildAppConfig(arguments, envWith(environment));
            QFAIL("accepted");
        } catch (const ConfigError& e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.contains(mentions), qPrintable(message));
        }
    }

    void commandLineWinsOverBadEnvironment()
    {
        // On its own this variable would be refused, as the "bad environment" row shows. With a
        // valid --api-url given, no ConfigError arises.
        const AppConfig c = lumora::buildAppConfig(args({"--api-url", "http://127.0.0.1:1"}),
                                                   envWith(QStringLiteral("not a url")));
        QCOMPARE(c.apiBaseUrl, QStringLiteral("http://127.0.0.1:1"));
    }

    void startAddress_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fragment");

        // A bare path gets host "app". The fragment is kept apart from the path, and a query is in
        // neither, as in the "own scheme" row. A bare origin gets the path "/".
        QTest::newRow("path") << "/kasbon"
                              << "app"
                              << "/kasbon" << QString();
        QTest::newRow("path with token") << "/kasbon#lmboot=abc&x=1"
                                         << "app"
                                         << "/kasbon"
                                         << "lmboot=abc&x=1";
        QTest::newRow("own scheme") << "lumora://app/payroll/7?from=home"
                                    << "app"
                                    << "/payroll/7" << QString();
        QTest::newRow("own scheme, local host") << "lumora://localhost/#lmboot=t0k"
                                                << "localhost"
                                                << "/"
                                                << "lmboot=t0k";
        QTest::newRow("origin only") << "lumora://app"
                                     << "app"
                                     << "/" << QString();
    }

    void startAddress()
    {
        QFETCH(QString, given);
        QFETCH(QString, host);
        QFETCH(QString, path);
        QFETCH(QString, fragment);
        const QUrl url = lumora::buildAppConfig(args({given}), QProcessEnvironment()).startAddress;
        QCOMPARE(url.scheme(), QStringLiteral("lumora"));
        QCOMPARE(url.host(), host);
        QCOMPARE(url.path(), path);
        QCOMPARE(url.fragment(), fragment);
    }

    void rejectedStartAddress_data()
    {
        QTest::addColumn<QString>("given");
        // Refused: other schemes, scheme-relative and relative forms, user info, a port, and a
        // lumora: URL with no host.
        QTest::newRow("web address") << "https://example.id/kasbon";
        QTest::newRow("network path") << "//example.id/kasbon";
        QTest::newRow("relative path") << "kasbon";
        QTest::newRow("with credentials") << "lumora://user:pw@app/kasbon";
        QTest::newRow("with port") << "lumora://app:99/kasbon";
        QTest::newRow("no host") << "lumora:/kasbon";
    }

    void rejectedStartAddress()
    {
        QFETCH(QString, given);
        QVERIFY_THROWS_EXCEPTION(ConfigError, lumora::parseStartAddress(given));
    }

    void helpAndMeasurementFlags()
    {
        QCOMPARE(lumora::buildAppConfig(args({"-h"}), QProcessEnvironment()).action,
                 AppConfig::Action::PrintHelp);
        QCOMPARE(lumora::buildAppConfig(args({"--quit-after-first-frame"}), QProcessEnvironment())
                     .quitAfterFirstFrame,
                 true);
        const QString usage = lumora::usageText();
        QVERIFY(usage.contains(QStringLiteral("--api-url")));
        // The measurement flag is accepted but left out of the usage text.
        QVERIFY(!usage.contains(QStringLiteral("quit-after-first-frame")));
    }
};

QTEST_GUILESS_MAIN(TestAppConfig)
#include "tst_app_config.moc"
