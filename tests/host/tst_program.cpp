// The lumora executable as a user or a script meets it: its console output
// and exit status.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Each row runs the built program once with the given arguments and an optional LUMORA_API_URL,
// then checks its exit status and how its standard output and standard error begin; the expected
// text is matched as a prefix on stdout and as a substring on stderr.
class TestProgram : public QObject
{
    Q_OBJECT

  private slots:
    void console_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("apiUrlEnv"); // null: not set
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stdoutStart");
        QTest::addColumn<QString>("stderrStart");

        // Every failing row expects standard error to hold this line followed by the row's own
        // reason, so the prefix is shared here.
        const QString configFailed =
            "generated application configuration failed during creation: Lumora\n";
        QTest::newRow("version") << QStringList{"--version"} << QString() << 0 << "Lumora 0.2.9\n"
                                 << QString();
        QTest::newRow("help") << QStringList{"--help"} << QString() << 0 << "Usage: " << QString();
        QTest::newRow("bad --api-url")
            << QStringList{"--api-url", "ftp://x"} << QString() << 1 << QString()
            << configFailed + "--api-url must be an http:// or https:// address with a host\n";
        QTest::newRow("bad LUMORA_API_URL")
            << QStringList{} << "not a url" << 1 << QString()
            << configFailed + "LUMORA_API_URL must be an http:// or https:// address with a host\n";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << QString() << 1
                                        << QString() << configFailed + "Unknown option";
        // The environment supplies a well-formed loopback API address, so configuration succeeds,
        // and the program is expected to exit 0 after printing first-frame.
        QTest::newRow("opens, draws and quits")
            << QStringList{"--quit-after-first-frame", "/kasbon"} << "http://127.0.0.1:9" << 0
            << "first-frame\n"
            << QString();
    }

    void console()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, apiUrlEnv);
        QFETCH(int, exitCode);
        QFETCH(QString, stdoutStart);
        QFETCH(QString, stderrStart);

        // A fresh temporary home for the config and data folders keeps each run from reading or
        // writing the user's real settings.
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program create its window without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        // Any inherited value is dropped first, so only the row's own value, or none, reaches the
        // program.
        env.remove("LUMORA_API_URL");
        if (!apiUrlEnv.isNull())
            env.insert("LUMORA_API_URL", apiUrlEnv);

        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(LUMORA_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        // Standard error is printed before the comparison fails, so an unexpected exit code shows
        // its cause.
        if (program.exitCode() != exitCode)
            qWarning().noquote() << err;
        QCOMPARE(program.exitCode(), exitCode);
        QVERIFY2(out.startsWith(stdoutStart), qPrintable(out));
        // An empty expectation means standard error is not checked at all.
        if (!stderrStart.isEmpty())
            QVERIFY2(err.contains(stderrStart), qPrintable(err));
        // A failing run must write nothing to standard output.
        if (exitCode != 0)
            QCOMPARE(out, QString());
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
