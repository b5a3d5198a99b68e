/*
 * Starts a full AppHost once in initTestCase and checks the window it shows, which the later slots
 * share in order. The checks cover its size and limits, the application names and icon, the start
 * address and boot token handed to the core, and how content documents replace the logo. The theme
 * checks instead run a separate probe process per row, so the stored preference is read at
 * startup.
 */
#include "core/client_core.h"
#include "core/token_store.h"
#include "host/app_host.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Seeds a fresh settings folder with the theme, if one is given, and runs the probe offscreen with
// that folder as its argument. It returns the JSON object the probe prints. Standard error and the
// exit code come back through the pointers; the exit code is -1 after a crash or the kill at 60
// seconds.
QJsonObject runProbe(const QString& storedTheme, QString* stderrText, int* exitCode)
{
    QTemporaryDir settings;
    if (!storedTheme.isNull()) {
        // Where the native settings format keeps the "Lumora"/"Lumora" store.
        QSettings stored(settings.filePath(QStringLiteral("Lumora/Lumora.conf")),
                         QSettings::IniFormat);
        stored.setValue(QStringLiteral("theme"), storedTheme);
    }
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(LUMORA_WINDOW_PROBE), {settings.path()});
    if (!probe.waitForFinished(60000))
        probe.kill();
    *stderrText = QString::fromLocal8Bit(probe.readAllStandardError());
    *exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    // Output that is not JSON gives an empty object, so "loaded" reads false and the caller fails,
    // printing the probe's standard error.
    return QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
}

} // namespace

class TestAppWindow : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        QVERIFY(m_settings.isValid());
        // No credential store here: the token goes to a file in the data folder.
        qputenv("LUMORA_TOKEN_STORE", "file");
        lumora::AppConfig config = lumora::defaultAppConfig();
        config.apiBaseUrl = QStringLiteral("http://127.0.0.1:9");
        // Settings and data both live under the temporary folder, so the run touches no user
        // files.
        config.settingsDir = m_settings.filePath(QStringLiteral("settings"));
        config.dataDir = m_settings.filePath(QStringLiteral("data"));
        // The fragment carries a percent-encoded token in lmboot, next to a query that must
        // survive.
        config.startAddress =
            QUrl(QStringLiteral("lumora://app/kasbon?from=home#lmboot=t%20k&x=1"));
        m_host = std::make_unique<lumora::AppHost>(config);
        QSignalSpy firstFrame(m_host.get(), &lumora::AppHost::firstFrameSwapped);
        // The spy exists before load() so an early first-frame signal is not missed. Every later
        // slot needs this drawn window.
        QVERIFY2(m_host->load(), qPrintable(m_host->errors().join('\n')));
        QVERIFY(firstFrame.wait(10000));
        QCOMPARE(m_host->hasDrawnFirstFrame(), true);
    }

    // The core serves this host's QML and received the start address.
    void startAddressReachesTheCore()
    {
        QCOMPARE(lumora::ClientCore::instance(), m_host->core());
        QCOMPARE(m_host->core()->api()->baseUrl(), QStringLiteral("http://127.0.0.1:9"));
        const QUrl opened(QStringLiteral("lumora://app/kasbon?from=home"));
        // The address passed on has lost its fragment but kept its query.
        QCOMPARE(m_host->initialAddress(), opened);
        QCOMPARE(m_host->window()->property("initialAddress").toUrl(), opened);
        // The %20 in the fragment is decoded, so "t%20k" becomes the token "t k".
        QCOMPARE(m_host->core()->tokens()->token(), QStringLiteral("t k"));
        QVERIFY(m_host->core()->tokens()->filePath().startsWith(m_settings.filePath("data")));
    }

    void windowRecord()
    {
        QQuickWindow* w = m_host->window();
        QCOMPARE(w->objectName(), QStringLiteral("main"));
        QCOMPARE(w->title(), QStringLiteral("Lumora"));
        QCOMPARE(w->size(), QSize(1440, 900));
        // The windowing system refuses smaller sizes from this hint (the
        // offscreen platform used here does not enforce it).
        QCOMPARE(w->minimumSize(), QSize(1024, 700));
        QCOMPARE(w->maximumSize(), QSize((1 << 24) - 1, (1 << 24) - 1)); // no maximum
        QCOMPARE(w->isVisible(), true);
        QCOMPARE(w->visibility(), QWindow::Windowed);
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Lumora"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Lumora"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("0.2.9"));
        const QList<QSize> iconSizes = QGuiApplication::windowIcon().availableSizes();
        QVERIFY(iconSizes.contains(QSize(32, 32)));
        QVERIFY(iconSizes.contains(QSize(256, 256)));
        QCOMPARE(m_host->errors(), QStringList());
    }

    // Only the content document decides what is drawn inside the window; the
    // logo stands in while there is none.
    void rootContent()
    {
        QQuickItem* logo = m_host->window()->findChild<QQuickItem*>(QStringLiteral("logo"));
        QVERIFY(logo);
        QCOMPARE(logo->isVisible(), true);
        QCOMPARE(m_host->rootContent(), nullptr);

        m_host->setRootContent(QUrl(QStringLiteral("qrc:/tests/host/ContentStub.qml")));
        // Loading finishes later, so QTRY_ polls until the item exists. The item then fills the
        // 1440x900 window.
        QTRY_VERIFY(m_host->rootContent());
        QCOMPARE(m_host->rootContent()->objectName(), QStringLiteral("contentStub"));
        QCOMPARE(m_host->rootContent()->size(), QSizeF(1440, 900));
        QCOMPARE(logo->isVisible(), false);

        // An empty URL removes the content and brings the logo back, restoring the state the host
        // had after initTestCase.
        m_host->setRootContent(QUrl());
        QTRY_COMPARE(m_host->rootContent(), nullptr);
        QCOMPARE(logo->isVisible(), true);
        QCOMPARE(m_host->errors(), QStringList());
    }

    void missingContentIsReportedAndLeavesTheLogo()
    {
        m_host->setRootContent(QUrl(QStringLiteral("qrc:/tests/host/NoSuchScreen.qml")));
        // A missing document is reported through errors(); the content stays empty and the logo
        // stays visible.
        QTRY_VERIFY(!m_host->errors().isEmpty());
        QVERIFY(m_host->errors().first().contains(QStringLiteral("NoSuchScreen.qml")));
        QCOMPARE(m_host->rootContent(), nullptr);
        QCOMPARE(m_host->window()->findChild<QQuickItem*>(QStringLiteral("logo"))->isVisible(),
                 true);
        m_host->setRootContent(QUrl());
    }

    // Each row is a fresh process, so the stored preference is read the way
    // a real start reads it. The offscreen platform's system scheme is light.
    void firstFrameFollowsTheStoredTheme_data()
    {
        QTest::addColumn<QString>("stored"); // null: nothing stored
        QTest::addColumn<bool>("dark");
        QTest::newRow("light stored") << "light" << false;
        QTest::newRow("dark stored, system light") << "dark" << true;
        QTest::newRow("system stored") << "system" << false;
        QTest::newRow("nothing stored") << QString() << false;
        // An unknown value behaves like "system", which is light on this platform.
        QTest::newRow("unknown value") << "sepia" << false;
    }

    void firstFrameFollowsTheStoredTheme()
    {
        QFETCH(QString, stored);
        QFETCH(bool, dark);
        QString errors;
        int exitCode = -1;
        const QJsonObject r = runProbe(stored, &errors, &exitCode);
        QVERIFY2(r.value("loaded").toBool(), qPrintable(errors));
        // Every row assumes a light system scheme, and this check keeps the rows meaningful.
        QCOMPARE(r.value("systemDark").toBool(), false);
        QCOMPARE(r.value("appearanceDark").toBool(), dark);

        // The same background must show at load, at the first frame and in the grabbed corner, so
        // no frame shows the other scheme's color.
        const QString background = dark ? "#0e0e10" : "#f6f8fb";
        QCOMPARE(r.value("colorAtLoad").toString(), background);
        QCOMPARE(r.value("colorAtFirstFrame").toString(), background);
        QCOMPARE(r.value("grabSize").toString(), QStringLiteral("1440x900"));
        QCOMPARE(r.value("cornerPixel").toString(), background);
        // The logo in the scheme's own blue, and none of the other scheme's.
        QVERIFY(r.value(dark ? "darkLogoPixels" : "lightLogoPixels").toInt() > 1000);
        QCOMPARE(r.value(dark ? "lightLogoPixels" : "darkLogoPixels").toInt(), 0);
        QCOMPARE(r.value("errorsAtFirstFrame").toArray(), QJsonArray());
        // Closing the window ended the program without a fault.
        QCOMPARE(exitCode, 0);
    }

  private:
    // Holds the settings and data folders for the whole run. Declared before m_host, it is
    // destroyed after the host.
    QTemporaryDir m_settings;
    std::unique_ptr<lumora::AppHost> m_host;
};

QTEST_MAIN(TestAppWindow)
#include "tst_app_window.moc"
