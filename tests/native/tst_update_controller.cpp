/*
 * Tests UpdateController, the state machine behind the update prompt. FakeUpdater stands in for
 * the check and download backend, and RecordingProcessService counts restart attempts. A check
 * moves the phase from idle to checking, then to available or back to idle, and emits
 * checkFinished with "available", "none", "error" or "busy". installUpdate moves an available or
 * failed update to downloading. The updater's started and chunk calls drive the percentage, and
 * finish either restarts or leaves a failed phase with a retry prompt. The found update,
 * identified by the number given to FakeUpdater::found, is kept between these calls until
 * closePrompt releases it.
 */
#include "host/services/testing/fake_updater.h"
#include "host/services/testing/recording_process_service.h"
#include "host/services/update_controller.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using lumora::testing::FakeUpdater;
using lumora::testing::RecordingProcessService;

class TestUpdateController : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        FakeUpdater updater;
        RecordingProcessService process;
        // Members are built in declaration order, so the controller gets pointers to an updater
        // and process that already exist.
        UpdateController controller{Platform(BuildPlatform::Darwin), &updater, &process};

        QString check()
        {
            QSignalSpy answers(&controller, &UpdateController::checkFinished);
            controller.checkForUpdate();
            // An empty string means no checkFinished came before checkForUpdate returned, as when
            // the fake holds the check.
            return answers.isEmpty() ? QString() : answers.last().at(0).toString();
        }
        // Leaves the controller downloading update 7, the id later checked through installRid and
        // closed.
        void startDownload()
        {
            updater.nextCheck = FakeUpdater::found(QStringLiteral("0.3.0"), 7);
            QCOMPARE(check(), QStringLiteral("available"));
            controller.installUpdate();
        }
    };

private slots:
    void checkAnswers_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("insideHost");
        QTest::addColumn<int>("result"); // 0 none, 1 update, 2 failure
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<int>("checkCalls");
        QTest::addColumn<bool>("installed");

        const int darwin = int(BuildPlatform::Darwin);
        // Only Darwin and Windows builds inside the host that are not installed copies reach the
        // updater. The other rows answer "none" with no updater call, even though the fake would
        // report an update.
        QTest::newRow("update found") << darwin << true << 1 << "available" << "available" << 1 << false;
        QTest::newRow("nothing newer") << darwin << true << 0 << "none" << "idle" << 1 << false;
        QTest::newRow("check fails") << darwin << true << 2 << "error" << "idle" << 1 << false;
        QTest::newRow("windows") << int(BuildPlatform::Windows) << true << 1 << "available" << "available" << 1 << false;
        QTest::newRow("linux build") << int(BuildPlatform::Linux) << true << 1 << "none" << "idle" << 0 << false;
        QTest::newRow("phone build") << int(BuildPlatform::Android) << true << 1 << "none" << "idle" << 0 << false;
        QTest::newRow("outside the host") << darwin << false << 1 << "none" << "idle" << 0 << false;
        QTest::newRow("installed copy") << darwin << true << 1 << "none" << "idle" << 0 << true;
    }
    void checkAnswers()
    {
        QFETCH(int, platform);
        QFETCH(bool, insideHost);
        QFETCH(int, result);
        QFETCH(QString, answer);
        QFETCH(QString, phase);
        QFETCH(int, checkCalls);
        QFETCH(bool, installed);

        FakeUpdater updater;
        updater.nextCheck = result == 1   ? FakeUpdater::found(QStringLiteral("0.3.0"))
                            : result == 2 ? FakeUpdater::failed()
                                          : UpdateCheckResult{true, std::nullopt, {}};
        RecordingProcessService process;
        UpdateController controller(Platform(BuildPlatform(platform), insideHost), &updater, &process, nullptr,
                                    installed ? InstallKind::Installed : InstallKind::Portable);
        QSignalSpy answers(&controller, &UpdateController::checkFinished);
        controller.checkForUpdate();
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.at(0).at(0).toString(), answer);
        QCOMPARE(controller.phase(), phase);
        QCOMPARE(updater.checkCalls, checkCalls);
        // The prompt shows exactly when an update is available.
        QCOMPARE(controller.promptVisible(), phase == QLatin1String("available"));
    }

    // holdChecks keeps the fake's check pending, so a second check answers "busy" without asking
    // the updater again. pendingCheck then completes the held check. While downloading, check
    // answers "busy", and install, dismiss and closePrompt cause no stateChanged.
    void checkWhileBusyChangesNothing()
    {
        Fixture f;
        f.updater.holdChecks = true;
        QCOMPARE(f.check(), QString()); // still running
        QCOMPARE(f.controller.phase(), QStringLiteral("checking"));
        QVERIFY(f.controller.checking());
        QVERIFY(!f.controller.promptVisible());
        QCOMPARE(f.check(), QStringLiteral("busy"));
        QCOMPARE(f.updater.checkCalls, 1);

        f.updater.pendingCheck(FakeUpdater::found(QStringLiteral("0.3.0"), 7));
        // A kept update answers at once without asking the updater again.
        QCOMPARE(f.check(), QStringLiteral("available"));
        QCOMPARE(f.updater.checkCalls, 1);

        f.controller.installUpdate();
        QCOMPARE(f.controller.phase(), QStringLiteral("downloading"));
        QSignalSpy changes(&f.controller, &UpdateController::stateChanged);
        QCOMPARE(f.check(), QStringLiteral("busy"));
        f.controller.installUpdate(); // ignored while downloading
        f.controller.dismissUpdate(); // ignored while downloading
        f.controller.closePrompt();   // the prompt cannot be closed now
        QCOMPARE(changes.size(), 0);
        QCOMPARE(f.updater.installCalls, 1);
        // The install uses the id of the kept update.
        QCOMPARE(f.updater.installRid, 7);
        QCOMPARE(f.controller.phase(), QStringLiteral("downloading"));
        QVERIFY(!f.controller.promptClosable());
    }

    // The percent is received bytes times 100 over the total, rounded down and capped at 100,
    // counting chunks cumulatively. It is -1 when the total is unknown or zero. For 1+1 of 3, that
    // gives 66. When 5 more arrive, 7 of 3 is held at 100. The text gains " N%" only when a
    // percent is known.
    void progress_data()
    {
        QTest::addColumn<qint64>("total"); // -1: no length given
        QTest::addColumn<QList<qint64>>("chunks");
        QTest::addColumn<QList<int>>("shown"); // percents after each chunk
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("10+20+70 of 100")
            << qint64(100) << QList<qint64>{10, 20, 70} << QList<int>{10, 30, 100}
            << QStringList{"Mengunduh pembaruan… 10%", "Mengunduh pembaruan… 30%",
                           "Mengunduh pembaruan… 100%"};
        QTest::newRow("unknown length")
            << qint64(-1) << QList<qint64>{10, 20, 70} << QList<int>{-1, -1, -1}
            << QStringList{"Mengunduh pembaruan…", "Mengunduh pembaruan…", "Mengunduh pembaruan…"};
        QTest::newRow("zero length") << qint64(0) << QList<qint64>{5} << QList<int>{-1}
                                     << QStringList{"Mengunduh pembaruan…"};
        QTest::newRow("rounds down, held at 100")
            << qint64(3) << QList<qint64>{1, 1, 5} << QList<int>{33, 66, 100}
            << QStringList{"Mengunduh pembaruan… 33%", "Mengunduh pembaruan… 66%",
                           "Mengunduh pembaruan… 100%"};
    }
    void progress()
    {
        QFETCH(qint64, total);
        QFETCH(QList<qint64>, chunks);
        QFETCH(QList<int>, shown);
        QFETCH(QStringList, texts);

        Fixture f;
        f.startDownload();
        QCOMPARE(f.controller.promptText(), QStringLiteral("Mengunduh pembaruan…"));
        QCOMPARE(f.controller.percentOrMinusOne(), -1);
        // Announces the total length; nullopt means no length.
        f.updater.started(total < 0 ? std::nullopt : std::optional<qint64>(total));
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            f.updater.chunk(chunks[i]);
            QCOMPARE(f.controller.percentOrMinusOne(), shown[i]);
            QCOMPARE(f.controller.promptText(), texts[i]);
        }
        // While downloading, the title names the version and both button labels are empty.
        QCOMPARE(f.controller.promptTitle(), QStringLiteral("Versi 0.3.0 tersedia"));
        QCOMPARE(f.controller.dismissLabel(), QString());
        QCOMPARE(f.controller.confirmLabel(), QString());
    }

    // stateChanged fires only when the shown percent changes. 1 and 3 of 1000 both show 0%; 13 of
    // 1000 shows 1%.
    void sameProgressDoesNotNotify()
    {
        Fixture f;
        f.startDownload();
        f.updater.started(1000);
        QSignalSpy changes(&f.controller, &UpdateController::stateChanged);
        f.updater.chunk(1);
        f.updater.chunk(2); // still 0%
        QCOMPARE(changes.size(), 0);
        f.updater.chunk(10);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(f.controller.percentOrMinusOne(), 1);
    }

    void installedUpdateRestarts()
    {
        Fixture f;
        f.startDownload();
        // An empty finish means success: one restart is attempted and the phase stays at
        // downloading.
        f.updater.finish();
        QCOMPARE(f.process.restarts, 1);
        QCOMPARE(f.controller.phase(), QStringLiteral("downloading"));
    }

    // A non-empty error fails the update without any restart. An empty error whose restart fails
    // costs one restart attempt and then fails just the same.
    void failureLeavesRetryPrompt_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("restartWorks");
        QTest::addColumn<int>("restarts");
        QTest::newRow("download or verification failed") << "signature does not match" << true << 0;
        QTest::newRow("restart failed") << "" << false << 1;
    }
    void failureLeavesRetryPrompt()
    {
        QFETCH(QString, error);
        QFETCH(bool, restartWorks);
        QFETCH(int, restarts);

        Fixture f;
        f.process.succeed = restartWorks;
        f.startDownload();
        f.updater.started(100);
        f.updater.chunk(50);
        f.updater.finish(error);
        QCOMPARE(f.process.restarts, restarts);
        // The failed phase keeps the version, resets the percent to -1 and shows the retry prompt.
        QCOMPARE(f.controller.phase(), QStringLiteral("failed"));
        QCOMPARE(f.controller.version(), QStringLiteral("0.3.0"));
        QCOMPARE(f.controller.percentOrMinusOne(), -1);
        QVERIFY(f.controller.promptVisible());
        QCOMPARE(f.controller.promptText(),
                 QStringLiteral("Pembaruan belum terpasang. Periksa internet, lalu coba lagi."));
        QCOMPARE(f.controller.dismissLabel(), QStringLiteral("Nanti"));
        QCOMPARE(f.controller.confirmLabel(), QStringLiteral("Coba lagi"));

        // "Coba lagi" installs the kept update again.
        f.controller.installUpdate();
        QCOMPARE(f.updater.installCalls, 2);
        QCOMPARE(f.controller.phase(), QStringLiteral("downloading"));
        QCOMPARE(f.controller.promptText(), QStringLiteral("Mengunduh pembaruan…"));
    }

    void dismissReleasesTheUpdate_data()
    {
        QTest::addColumn<bool>("fromFailed");
        QTest::newRow("available") << false;
        QTest::newRow("failed") << true;
    }
    // closePrompt, from available or from failed, returns to idle, hides the prompt and has the
    // updater close update 7. Nothing is left to install afterwards, and the next check asks the
    // updater again, finding the new id 8.
    void dismissReleasesTheUpdate()
    {
        QFETCH(bool, fromFailed);
        Fixture f;
        f.updater.nextCheck = FakeUpdater::found(QStringLiteral("0.3.0"), 7);
        QCOMPARE(f.check(), QStringLiteral("available"));
        QCOMPARE(f.controller.promptText(),
                 QStringLiteral("Pembaruan diunduh dan dipasang, lalu aplikasi dibuka ulang. Data Anda tidak berubah."));
        QCOMPARE(f.controller.dismissLabel(), QStringLiteral("Nanti"));
        QCOMPARE(f.controller.confirmLabel(), QStringLiteral("Perbarui sekarang"));
        if (fromFailed) {
            f.controller.installUpdate();
            f.updater.finish(QStringLiteral("offline"));
        }
        f.controller.closePrompt();
        QCOMPARE(f.controller.phase(), QStringLiteral("idle"));
        QVERIFY(!f.controller.promptVisible());
        QCOMPARE(f.updater.closed, QList<int>{7});
        f.controller.installUpdate(); // nothing kept any more
        QCOMPARE(f.updater.installCalls, fromFailed ? 1 : 0);
        // A dismissed update is found again by the next check.
        f.updater.nextCheck = FakeUpdater::found(QStringLiteral("0.3.0"), 8);
        QCOMPARE(f.check(), QStringLiteral("available"));
        QCOMPARE(f.updater.checkCalls, 2);
    }

    // Two schedules made before the timer fires still lead to a single check, and a schedule made
    // after that check produced no further check within 60 ms.
    void automaticCheckRunsOnceAfterDelay()
    {
        Fixture f;
        f.updater.nextCheck = FakeUpdater::found(QStringLiteral("0.3.0"));
        QSignalSpy answers(&f.controller, &UpdateController::checkFinished);
        f.controller.scheduleAutomaticCheck(20);
        f.controller.scheduleAutomaticCheck(20);
        QCOMPARE(f.updater.checkCalls, 0);
        // QTRY_COMPARE spins the event loop until the delayed check has run.
        QTRY_COMPARE(f.updater.checkCalls, 1);
        QCOMPARE(f.controller.phase(), QStringLiteral("available"));
        f.controller.scheduleAutomaticCheck(20);
        QTest::qWait(60);
        QCOMPARE(f.updater.checkCalls, 1);
    }

    // The mark cmake --install and the package put beside bin/ is what makes a
    // copy installed; a folder of that name or a missing mark is portable.
    void installKindFollowsTheInstallMark_data()
    {
        QTest::addColumn<QString>("mark"); // "", "file" or "folder"
        QTest::addColumn<bool>("installed");
        QTest::newRow("unpacked copy") << "" << false;
        QTest::newRow("installed copy") << "file" << true;
        QTest::newRow("folder of that name") << "folder" << false;
    }
    // The prefix gets bin/ and the folder for the mark. Only a regular file at the mark path
    // counts as installed.
    void installKindFollowsTheInstallMark()
    {
        QFETCH(QString, mark);
        QFETCH(bool, installed);
        QTemporaryDir prefix;
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/lumora")));
        const QString markPath = prefix.filePath(QStringLiteral("share/lumora/installed"));
        if (mark == QLatin1String("file")) {
            QFile file(markPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (mark == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(markPath));
        }
        // installKindOf is given the bin folder and finds the mark relative to its parent.
        const InstallKind kind = installKindOf(prefix.filePath(QStringLiteral("bin")));
        QCOMPARE(kind == InstallKind::Installed, installed);
    }

    // An installed copy never calls the updater to install; it reports itself as installed and
    // shows installedText instead.
    void installedCopyNeverInstallsAnUpdate()
    {
        FakeUpdater updater;
        updater.nextCheck = FakeUpdater::found(QStringLiteral("0.3.0"));
        RecordingProcessService process;
        UpdateController controller(Platform(BuildPlatform::Windows), &updater, &process, nullptr,
                                    InstallKind::Installed);
        controller.checkForUpdate();
        controller.installUpdate();
        QCOMPARE(updater.installCalls, 0);
        QVERIFY(controller.installed());
        QCOMPARE(controller.installedText(), QStringLiteral("Lewat pengelola paket"));
    }

    // On Linux, self-update is unsupported, so a scheduled check never reaches the updater.
    void automaticCheckIsOffWithoutSelfUpdate()
    {
        FakeUpdater updater;
        RecordingProcessService process;
        UpdateController controller(Platform(BuildPlatform::Linux), &updater, &process);
        controller.scheduleAutomaticCheck(1);
        QTest::qWait(30);
        QCOMPARE(updater.checkCalls, 0);
        QVERIFY(!controller.supported());
    }
};

QTEST_GUILESS_MAIN(TestUpdateController)
#include "tst_update_controller.moc"
