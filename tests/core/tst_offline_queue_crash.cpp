// The offline queue when the process dies: a worker is killed with SIGKILL
// at random points while it queues clock events and sends them, and what
// must survive any crash is checked after each kill (see CrashTrials). The
// benchmark runs the same trials by the hundred; here a few keep the
// property under test on every build.
#include "tests/core/crash/crash_trials.h"
#include "tests/core/support/service_process.h"

#include <QTemporaryDir>
#include <QtTest>

class TestOfflineQueueCrash : public QObject
{
    Q_OBJECT

private slots:
    void acknowledgedEventsSurviveAKill()
    {
        constexpr int Trials = 6;
        ServiceProcess service;
        QVERIFY2(service.start(QStringLiteral(LUMORA_SERVICE_BINARY)), qPrintable(service.error()));
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        CrashTrials trials(service, QStringLiteral(CLOCK_QUEUE_WORKER), folder.path());
        QVERIFY2(trials.prepare(Trials), qPrintable(trials.error()));

        const CrashTrials::Report report = trials.run(Trials, 20261216);
        qInfo("%d trials, %d killed, %d events acknowledged, %d of them at the service", report.trials,
              report.killed, report.acknowledged, report.atService);
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join(u'\n')));
        QCOMPARE(report.trials, Trials);
        // The trials really crashed the worker, and some of them after it had
        // said an event was queued: otherwise nothing above was tested.
        QVERIFY(report.killed >= Trials / 2);
        QVERIFY(report.acknowledged > 0);
        QCOMPARE(report.atService, report.acknowledged);
    }
};

QTEST_GUILESS_MAIN(TestOfflineQueueCrash)
#include "tst_offline_queue_crash.moc"
