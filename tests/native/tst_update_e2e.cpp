#include "minisign_kit.h"

#include "host/services/network_updater.h"
#include "host/services/testing/recording_process_service.h"
#include "host/services/update_controller.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using lumora::testing::RecordingProcessService;

namespace {

const QString kPackageName = QStringLiteral("lumora-0.3.0-darwin-aarch64.bin");
const QByteArray kOldBuild = "#!/bin/sh\necho 0.2.9\n";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Self-update end to end: lumora-service serves the manifest and a package
// signed at run time from its downloads folder; the updater installs it over
// a stand-in for the installed executable and asks the process to restart.
class TestUpdateEndToEnd : public QObject
{
    Q_OBJECT

    MinisignKit m_kit;
    QTemporaryDir m_dir;
    QProcess m_service;
    QUrl m_site;
    QByteArray m_package;

    QString downloads() const { return m_dir.filePath(QStringLiteral("unduh")); }
    QString installPath() const { return m_dir.filePath(QStringLiteral("app/Lumora")); }

    void publish(const QByteArray& packageBytes)
    {
        QVERIFY(writeFile(downloads() + QLatin1Char('/') + kPackageName, packageBytes));
    }

    struct Run
    {
        NetworkUpdater updater;
        RecordingProcessService process;
        UpdateController controller;
        QList<int> percents;

        explicit Run(const UpdaterSettings& s)
            : updater(s), controller(Platform(BuildPlatform::Darwin), &updater, &process)
        {
            QObject::connect(&controller, &UpdateController::stateChanged, &controller, [this] {
                if (controller.phase() == QLatin1String("downloading"))
                    percents << controller.percentOrMinusOne();
            });
        }
    };

    UpdaterSettings settings() const
    {
        UpdaterSettings s;
        s.siteUrl = m_site;
        s.publicKey = m_kit.publicKeySetting();
        s.currentVersion = QStringLiteral("0.2.9");
        s.target = QStringLiteral("darwin-aarch64");
        s.installPath = installPath();
        return s;
    }

    void checkAndInstall(Run& run)
    {
        QSignalSpy answers(&run.controller, &UpdateController::checkFinished);
        run.controller.checkForUpdate();
        QVERIFY(answers.wait(10'000));
        QCOMPARE(answers.at(0).at(0).toString(), QStringLiteral("available"));
        QCOMPARE(run.controller.promptTitle(), QStringLiteral("Versi 0.3.0 tersedia"));
        run.controller.installUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(run.process.restarts > 0 ||
                                     run.controller.phase() == QLatin1String("failed"),
                                 30'000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(MinisignKit::present(), "the minisign package is needed to make test signatures");
        QVERIFY2(m_kit.generate(), qPrintable(m_kit.lastError));
        QVERIFY(QDir().mkpath(downloads()));
        QVERIFY(QDir().mkpath(QFileInfo(installPath()).absolutePath()));

        m_package = QByteArray("#!/bin/sh\necho 0.3.0\n") + QByteArray(300'000, 'x');
        const QString packagePath = downloads() + QLatin1Char('/') + kPackageName;
        QVERIFY(writeFile(packagePath, m_package));
        const QByteArray signature = m_kit.sign(packagePath);
        QVERIFY2(!signature.isEmpty(), qPrintable(m_kit.lastError));
        const QJsonObject entry{{"url", kPackageName},
                                {"signature", QString::fromLatin1(signature.toBase64())}};
        const QJsonObject manifest{{"version", "0.3.0"},
                                   {"notes", "Perbaikan slip gaji"},
                                   {"pub_date", "2025-01-15T08:00:00Z"},
                                   {"platforms", QJsonObject{{"darwin-aarch64", entry}}}};
        QVERIFY(writeFile(downloads() + QStringLiteral("/latest.json"), QJsonDocument(manifest).toJson()));

        m_service.setProgram(QStringLiteral(LUMORA_SERVICE_BINARY));
        m_service.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                                m_dir.filePath(QStringLiteral("service.db")), QStringLiteral("--seed"),
                                QStringLiteral("none"), QStringLiteral("--downloads-dir"), downloads()});
        m_service.start();
        QVERIFY2(m_service.waitForStarted(10'000), qPrintable(m_service.errorString()));
        static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
        QString output;
        QTRY_VERIFY_WITH_TIMEOUT((output += QString::fromUtf8(m_service.readAllStandardOutput()),
                                  listening.match(output).hasMatch()),
                                 15'000);
        m_site = QUrl(listening.match(output).captured(1));
    }

    void cleanupTestCase()
    {
        if (m_service.state() != QProcess::NotRunning) {
            m_service.terminate();
            if (!m_service.waitForFinished(5000))
                m_service.kill();
        }
    }

    void init()
    {
        QVERIFY(writeFile(installPath(), kOldBuild));
        QVERIFY(QFile::setPermissions(installPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void tamperedPackageIsRefused()
    {
        QByteArray tampered = m_package;
        tampered.replace("echo 0.3.0", "echo pwned");
        publish(tampered);
        Run run(settings());
        checkAndInstall(run);
        QCOMPARE(run.controller.phase(), QStringLiteral("failed"));
        QCOMPARE(run.controller.promptText(),
                 QStringLiteral("Pembaruan belum terpasang. Periksa internet, lalu coba lagi."));
        QCOMPARE(run.controller.confirmLabel(), QStringLiteral("Coba lagi"));
        QCOMPARE(run.process.restarts, 0);
        QCOMPARE(readFile(installPath()), kOldBuild);
        QCOMPARE(QDir(QFileInfo(installPath()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Lumora"});
    }

    void signedPackageIsInstalledAndRestarts()
    {
        publish(m_package);
        Run run(settings());
        checkAndInstall(run);
        QCOMPARE(run.controller.phase(), QStringLiteral("downloading"));
        QCOMPARE(run.process.restarts, 1);
        QCOMPARE(readFile(installPath()), m_package);
        QVERIFY(QFileInfo(installPath()).isExecutable());
        QVERIFY(!run.percents.isEmpty());
        QCOMPARE(run.percents.last(), 100);
        QCOMPARE(QDir(QFileInfo(installPath()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Lumora"});
    }

    void installedVersionIsNotOfferedAgain()
    {
        UpdaterSettings s = settings();
        s.currentVersion = QStringLiteral("0.3.0");
        Run run(s);
        QSignalSpy answers(&run.controller, &UpdateController::checkFinished);
        run.controller.checkForUpdate();
        QVERIFY(answers.wait(10'000));
        QCOMPARE(answers.at(0).at(0).toString(), QStringLiteral("none"));
        QVERIFY(!run.controller.promptVisible());
    }
};

QTEST_GUILESS_MAIN(TestUpdateEndToEnd)
#include "tst_update_e2e.moc"
