#include "http_fixture.h"
#include "minisign_kit.h"
#include "tar_writer.h"

#include "host/services/minisign.h"
#include "host/services/network_updater.h"
#include "host/services/testing/recording_process_service.h"
#include "host/services/update_controller.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using lumora::testing::RecordingProcessService;

namespace {

const QString kTarget = QStringLiteral("darwin-aarch64");
const QByteArray kOldBuild = "old build of the client";

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    auto* gen = QRandomGenerator::global();
    for (char& c : bytes)
        c = char(gen->bounded(256));
    return bytes;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray manifest(const QString& version, const QString& url, const QByteArray& signature,
                    const QString& target = kTarget)
{
    QJsonObject entry{{"url", url}, {"signature", QString::fromLatin1(signature.toBase64())}};
    return QJsonDocument(QJsonObject{{"version", version},
                                     {"notes", "Perbaikan kecil"},
                                     {"pub_date", "2025-01-15T08:00:00Z"},
                                     {"platforms", QJsonObject{{target, entry}}}})
        .toJson();
}

} // namespace

class TestUpdater : public QObject
{
    Q_OBJECT

    MinisignKit m_kit;
    MinisignKit m_otherKit;

    // One installed executable in a temporary folder, a signed package for it
    // and a local site that serves both the manifest and the package.
    struct Site
    {
        QTemporaryDir dir;
        HttpFixture http;
        QString installPath;
        QString packagePath;
        QByteArray package;
        UpdaterSettings settings;

        explicit Site(const QByteArray& publicKey)
        {
            installPath = dir.filePath(QStringLiteral("Lumora"));
            packagePath = dir.filePath(QStringLiteral("package.bin"));
            package = randomBytes(200'000);
            writeFile(installPath, kOldBuild);
            QFile::setPermissions(installPath, QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadGroup |
                                                   QFile::ExeGroup);
            writeFile(packagePath, package);
            http.start();
            settings.siteUrl = http.url();
            settings.publicKey = publicKey;
            settings.currentVersion = QStringLiteral("0.2.9");
            settings.target = kTarget;
            settings.installPath = installPath;
        }
        void serve(const QByteArray& manifestText, const QByteArray& packageBytes, bool sendLength = true)
        {
            http.routes[QStringLiteral("/unduh/latest.json")] = {manifestText, 200, true};
            http.routes[QStringLiteral("/unduh/lumora-0.3.0.bin")] = {packageBytes, 200, sendLength};
        }
        QStringList leftovers() const
        {
            return QDir(dir.path()).entryList({QStringLiteral(".Lumora.update-*")},
                                              QDir::Files | QDir::Hidden);
        }
    };

    // Runs the whole flow through the controller; returns the check answer.
    struct Run
    {
        NetworkUpdater updater;
        RecordingProcessService process;
        UpdateController controller;
        int maxPercent = -1;

        explicit Run(const UpdaterSettings& settings)
            : updater(settings), controller(Platform(BuildPlatform::Darwin), &updater, &process)
        {
            QObject::connect(&controller, &UpdateController::stateChanged, &controller, [this] {
                maxPercent = std::max(maxPercent, controller.percentOrMinusOne());
            });
        }
        QString check()
        {
            QSignalSpy answers(&controller, &UpdateController::checkFinished);
            controller.checkForUpdate();
            if (answers.isEmpty() && !answers.wait(10'000))
                return QStringLiteral("(no answer)");
            return answers.at(0).at(0).toString();
        }
        // Installs and waits until it restarted or failed.
        void install()
        {
            controller.installUpdate();
            QTRY_VERIFY_WITH_TIMEOUT(process.restarts > 0 || controller.phase() == QLatin1String("failed"),
                                     20'000);
        }
    };

private slots:
    void initTestCase()
    {
        QVERIFY2(MinisignKit::present(), "the minisign package is needed to make test signatures");
        QVERIFY2(m_kit.generate(), qPrintable(m_kit.lastError));
        QVERIFY2(m_otherKit.generate(), qPrintable(m_otherKit.lastError));
    }

    void publicKeyForms()
    {
        const QByteArray file = m_kit.publicKeyFile();
        const QByteArray line = file.split('\n').value(1).trimmed();
        const auto fromLine = minisign::parsePublicKey(line);
        QVERIFY(fromLine);
        for (const QByteArray& form : {file, file.toBase64(), m_kit.publicKeySetting()}) {
            const auto key = minisign::parsePublicKey(form);
            QVERIFY(key);
            QCOMPARE(key->key, fromLine->key);
            QCOMPARE(key->keyId, fromLine->keyId);
        }
        QVERIFY(!minisign::parsePublicKey(QByteArray()));
        QVERIFY(!minisign::parsePublicKey("RWQ-not-a-key"));
        QVERIFY(!minisign::parsePublicKey(line.left(40)));
    }

    void installsVerifiedPackage_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<bool>("sendLength");
        QTest::addColumn<bool>("relativeUrl");
        QTest::newRow("prehashed ED") << false << true << false;
        QTest::newRow("legacy Ed") << true << true << false;
        QTest::newRow("unknown length, relative address") << false << false << true;
    }
    void installsVerifiedPackage()
    {
        QFETCH(bool, legacy);
        QFETCH(bool, sendLength);
        QFETCH(bool, relativeUrl);

        Site site(m_kit.publicKeySetting());
        const QByteArray sig = m_kit.sign(site.packagePath, legacy);
        QVERIFY2(!sig.isEmpty(), qPrintable(m_kit.lastError));
        const QString url = relativeUrl ? QStringLiteral("lumora-0.3.0.bin")
                                        : site.http.url(QStringLiteral("/unduh/lumora-0.3.0.bin")).toString();
        site.serve(manifest(QStringLiteral("0.3.0"), url, sig), site.package, sendLength);

        Run run(site.settings);
        QCOMPARE(run.check(), QStringLiteral("available"));
        QCOMPARE(run.controller.promptTitle(), QStringLiteral("Versi 0.3.0 tersedia"));
        run.install();
        QCOMPARE(run.process.restarts, 1);
        QCOMPARE(readFile(site.installPath), site.package);
        QVERIFY(QFileInfo(site.installPath).permissions().testFlag(QFile::ExeOwner));
        QVERIFY(!QFileInfo(site.installPath).permissions().testFlag(QFile::ReadOther));
        QCOMPARE(run.maxPercent, sendLength ? 100 : -1);
        QCOMPARE(site.leftovers(), QStringList());
    }

    void installsSignedBundle()
    {
        Site site(m_kit.publicKeySetting());
        const QString bundle = site.dir.filePath(QStringLiteral("Lumora.app"));
        QVERIFY(QDir().mkpath(bundle + QStringLiteral("/Contents/MacOS")));
        QVERIFY(writeFile(bundle + QStringLiteral("/Contents/MacOS/Lumora"), kOldBuild));
        TarWriter tar;
        tar.dir("Lumora.app/");
        tar.file("Lumora.app/Contents/MacOS/Lumora", "new build", 0755);
        QVERIFY(writeFile(site.packagePath, tar.finish()));
        const QByteArray sig = m_kit.sign(site.packagePath);
        site.serve(manifest(QStringLiteral("0.3.0"), QStringLiteral("lumora-0.3.0.bin"), sig),
                   readFile(site.packagePath));
        site.settings.installPath = bundle;

        Run run(site.settings);
        QCOMPARE(run.check(), QStringLiteral("available"));
        run.install();
        QCOMPARE(run.process.restarts, 1);
        QCOMPARE(readFile(bundle + QStringLiteral("/Contents/MacOS/Lumora")), QByteArray("new build"));
        QCOMPARE(QDir(site.dir.path()).entryList({QStringLiteral(".Lumora*")}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    void refusesBadPackages_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("tampered package") << "tamper";
        QTest::newRow("larger than the cap") << "cap";
        QTest::newRow("larger than the cap, length unknown") << "cap unknown length";
        QTest::newRow("package missing") << "404";
    }
    void refusesBadPackages()
    {
        QFETCH(QString, fault);

        Site site(m_kit.publicKeySetting());
        const QByteArray sig = m_kit.sign(site.packagePath);
        QVERIFY(!sig.isEmpty());
        QByteArray served = site.package;
        bool sendLength = true;
        if (fault == QLatin1String("tamper"))
            served[served.size() / 2] = char(served[served.size() / 2] ^ 0x01);
        if (fault.startsWith(QLatin1String("cap"))) {
            site.settings.maxPackageBytes = 1000;
            sendLength = !fault.contains(QLatin1String("unknown"));
        }
        site.serve(manifest(QStringLiteral("0.3.0"),
                            site.http.url(QStringLiteral("/unduh/lumora-0.3.0.bin")).toString(), sig),
                   served, sendLength);
        if (fault == QLatin1String("404"))
            site.http.routes.remove(QStringLiteral("/unduh/lumora-0.3.0.bin"));

        Run run(site.settings);
        QCOMPARE(run.check(), QStringLiteral("available"));
        run.install();
        QCOMPARE(run.process.restarts, 0);
        QCOMPARE(run.controller.phase(), QStringLiteral("failed"));
        QCOMPARE(run.controller.promptText(),
                 QStringLiteral("Pembaruan belum terpasang. Periksa internet, lalu coba lagi."));
        QCOMPARE(readFile(site.installPath), kOldBuild);
        QCOMPARE(site.leftovers(), QStringList());
    }

    void checkAnswers_data()
    {
        QTest::addColumn<QString>("case_");
        QTest::addColumn<QString>("answer");
        // The signature's trusted comment; empty: "lumora <offered version>".
        QTest::addColumn<QString>("signedAs");
        QTest::newRow("older version") << "0.2.8" << "none" << "";
        QTest::newRow("same version") << "0.2.9" << "none" << "";
        QTest::newRow("same version with v prefix") << "v0.2.9" << "none" << "";
        QTest::newRow("pre-release of the running version") << "0.2.9-rc.1" << "none" << "";
        QTest::newRow("newer patch") << "0.2.10" << "available" << "";
        QTest::newRow("only another platform") << "other platform" << "none" << "";
        QTest::newRow("manifest over 1 MiB") << "huge" << "error" << "";
        QTest::newRow("manifest not JSON") << "not json" << "error" << "";
        QTest::newRow("manifest missing") << "404" << "error" << "";
        QTest::newRow("version not a version") << "latest" << "error" << "";
        QTest::newRow("package over plain http to a remote host") << "remote http" << "error" << "";
        QTest::newRow("package from a file address") << "file url" << "error" << "";
        QTest::newRow("no public key configured") << "no key" << "error" << "";
        QTest::newRow("signed with another key") << "other key" << "error" << "";
        QTest::newRow("signature garbled") << "garbled" << "error" << "";
        // The manifest's version is not signed; only the trusted comment is.
        QTest::newRow("old package offered as a newer version") << "0.3.0" << "error" << "lumora 0.2.10";
        QTest::newRow("trusted comment edited to the offered version") << "edited" << "error" << "lumora 0.2.10";
        QTest::newRow("signature names no version") << "0.3.0" << "error" << "lumora update";
        QTest::newRow("signature for another program") << "0.3.0" << "error" << "other 0.3.0";
        QTest::newRow("signed version with prefix and more words") << "0.3.0" << "available"
                                                                   << "lumora v0.3.0 darwin-aarch64";
    }
    void checkAnswers()
    {
        QFETCH(QString, case_);
        QFETCH(QString, answer);
        QFETCH(QString, signedAs);

        Site site(m_kit.publicKeySetting());
        QString url = site.http.url(QStringLiteral("/unduh/lumora-0.3.0.bin")).toString();
        QString version = case_;
        QString target = kTarget;
        if (case_ == QLatin1String("remote http"))
            url = QStringLiteral("http://updates.example.com/lumora-0.3.0.bin");
        if (case_ == QLatin1String("file url"))
            url = QStringLiteral("file:///tmp/lumora-0.3.0.bin");
        if (case_ == QLatin1String("other platform"))
            target = QStringLiteral("windows-x86_64");
        if (!case_.front().isDigit() && case_ != QLatin1String("latest") && !case_.startsWith(QLatin1String("v0")))
            version = QStringLiteral("0.3.0");
        if (signedAs.isEmpty())
            signedAs = QStringLiteral("lumora ") + version;
        QByteArray sig = (case_ == QLatin1String("other key") ? m_otherKit : m_kit)
                             .sign(site.packagePath, false, signedAs);
        QVERIFY2(!sig.isEmpty(), qPrintable(m_kit.lastError));
        if (case_ == QLatin1String("edited"))
            sig.replace("trusted comment: " + signedAs.toUtf8(), "trusted comment: lumora " + version.toUtf8());
        if (case_ == QLatin1String("garbled"))
            sig = "untrusted comment: x\nnot base64\ntrusted comment: y\nzz\n";
        QByteArray text = manifest(version, url, sig, target);
        if (case_ == QLatin1String("huge"))
            text = QJsonDocument(QJsonObject{{"version", "0.3.0"},
                                             {"notes", QString(1024 * 1024, u'x')}})
                       .toJson();
        if (case_ == QLatin1String("not json"))
            text = "<html>";
        if (case_ == QLatin1String("no key"))
            site.settings.publicKey.clear();
        site.serve(text, site.package);
        if (case_ == QLatin1String("404"))
            site.http.routes.clear();

        Run run(site.settings);
        QCOMPARE(run.check(), answer);
        QCOMPARE(run.controller.phase(),
                 answer == QLatin1String("available") ? QStringLiteral("available") : QStringLiteral("idle"));
    }

    void versionOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("numeric, not text") << "0.10.0" << "0.9.9" << 1;
        QTest::newRow("equal with missing patch") << "1.2" << "1.2.0" << 0;
        QTest::newRow("pre-release before release") << "1.0.0-beta" << "1.0.0" << -1;
        QTest::newRow("numeric pre-release parts") << "1.0.0-rc.10" << "1.0.0-rc.2" << 1;
        QTest::newRow("build metadata ignored") << "1.0.0+abc" << "1.0.0" << 0;
        QTest::newRow("older major") << "0.9.0" << "1.0.0" << -1;
    }
    void versionOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(compareVersions(a, b), std::optional<int>(order));
        QCOMPARE(compareVersions(b, a), std::optional<int>(-order));
    }

    void allowedAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https anywhere") << "https://lumora.example/unduh/x" << true;
        QTest::newRow("http loopback v4") << "http://127.0.0.1:8787/unduh/x" << true;
        QTest::newRow("http loopback v6") << "http://[::1]:8787/unduh/x" << true;
        QTest::newRow("http localhost") << "http://localhost:8787/unduh/x" << true;
        QTest::newRow("http remote") << "http://lumora.example/unduh/x" << false;
        QTest::newRow("http private network") << "http://192.168.1.5/unduh/x" << false;
        QTest::newRow("ftp") << "ftp://lumora.example/x" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
    }
    void allowedAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(isAllowedUpdateUrl(QUrl(url)), allowed);
    }
};

QTEST_GUILESS_MAIN(TestUpdater)
#include "tst_updater.moc"
