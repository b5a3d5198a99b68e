/*
 * Checks how NativeServices is assembled on each desktop platform. Its file saver, alerts and
 * update controller become the process-wide shared instances, and all three shared pointers are
 * cleared when it is destroyed. On desktop, alerts and position report unavailable. The update
 * controller exists before setUp and answers a check with "none" while it has no updater. setUp
 * with defaultUpdaterSettings keeps that same controller and leaves self-update supported on
 * Darwin and Windows but not on Linux.
 */
#include "host/services/device_position.h"
#include "host/services/file_saver.h"
#include "host/services/local_alerts.h"
#include "host/services/native_services.h"
#include "host/services/network_updater.h"
#include "host/services/update_controller.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace lumora;

// The desktop set of services as the host assembles it.
class TestNativeServices : public QObject
{
    Q_OBJECT

private slots:
    void desktopAssembly_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("selfUpdate");
        QTest::newRow("darwin") << int(BuildPlatform::Darwin) << true;
        QTest::newRow("windows") << int(BuildPlatform::Windows) << true;
        QTest::newRow("linux") << int(BuildPlatform::Linux) << false;
    }
    void desktopAssembly()
    {
        QFETCH(int, platform);
        QFETCH(bool, selfUpdate);
        const Platform p{BuildPlatform(platform)};
        {
            NativeServices services(p);
            QVERIFY(!services.alerts()->available());
            QVERIFY(!services.position()->available());
            QCOMPARE(FileSaver::shared(), services.files());
            QCOMPARE(LocalAlerts::shared(), services.alerts());
            // The shared update state exists before the interface loads;
            // without the updater it finds nothing.
            UpdateController* updates = services.updates();
            QVERIFY(updates);
            QCOMPARE(UpdateController::shared(), updates);
            QSignalSpy answers(updates, &UpdateController::checkFinished);
            updates->checkForUpdate();
            QCOMPARE(answers.size(), 1);
            QCOMPARE(answers.at(0).at(0).toString(), QStringLiteral("none"));

            // Defaults: the target starts with the platform name and a dash, the install path is
            // the running executable, and packages are capped at 512 MiB.
            const UpdaterSettings settings = defaultUpdaterSettings(p);
            QVERIFY(settings.target.startsWith(p.name() + QLatin1Char('-')));
            QCOMPARE(settings.installPath, QCoreApplication::applicationFilePath());
            QCOMPARE(settings.maxPackageBytes, 512LL * 1024 * 1024);
            services.setUp(settings);
            QCOMPARE(services.updates(), updates);
            QCOMPARE(UpdateController::shared(), updates);
            QCOMPARE(services.updates()->supported(), selfUpdate);
        }
        // Destroying NativeServices must reset every shared pointer it registered.
        QCOMPARE(FileSaver::shared(), static_cast<FileSaver*>(nullptr));
        QCOMPARE(UpdateController::shared(), static_cast<UpdateController*>(nullptr));
        QCOMPARE(LocalAlerts::shared(), static_cast<LocalAlerts*>(nullptr));
    }
};

QTEST_GUILESS_MAIN(TestNativeServices)
#include "tst_native_services.moc"
