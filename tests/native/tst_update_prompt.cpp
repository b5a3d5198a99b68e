#include "host/services/testing/fake_updater.h"
#include "host/services/testing/recording_process_service.h"
#include "host/services/update_controller.h"

#include "lumora_qml_plugins.h"

#include <QAccessible>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace lumora;
using lumora::testing::FakeUpdater;
using lumora::testing::RecordingProcessService;

// The update prompt drawn by QML over the shared update state.
class TestUpdatePrompt : public QObject
{
    Q_OBJECT

    FakeUpdater m_updater;
    RecordingProcessService m_process;
    UpdateController m_controller{Platform(BuildPlatform::Darwin), &m_updater, &m_process};
    QQmlApplicationEngine m_engine;
    QQuickWindow* m_window = nullptr;
    QObject* m_prompt = nullptr;

    bool opened() const { return m_prompt->property("opened").toBool(); }
    QStringList visibleButtons() const
    {
        QStringList labels;
        for (QQuickItem* item : m_window->findChildren<QQuickItem*>()) {
            if (item->inherits("QQuickAbstractButton") && item->isVisible() &&
                item->property("kind").isValid())
                labels << item->property("text").toString();
        }
        labels.sort();
        return labels;
    }
    void press(const QString& label)
    {
        for (QQuickItem* item : m_window->findChildren<QQuickItem*>()) {
            if (item->inherits("QQuickAbstractButton") && item->isVisible() &&
                item->property("text").toString() == label) {
                QMetaObject::invokeMethod(item, "clicked");
                return;
            }
        }
        QFAIL(qPrintable("no visible button " + label));
    }
    QQuickItem* progressBar() const
    {
        return m_window->findChild<QQuickItem*>(QStringLiteral("updateProgress"));
    }

private slots:
    void initTestCase()
    {
        UpdateController::setShared(&m_controller);
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_engine.loadData(R"(
            import QtQuick
            import Lumora.Native
            Window { width: 900; height: 700; visible: true; UpdatePrompt {} }
        )");
        QCOMPARE(m_engine.rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow*>(m_engine.rootObjects().first());
        QVERIFY(m_window);
        m_prompt = m_window->findChild<QObject*>(QStringLiteral("updatePrompt"));
        QVERIFY(m_prompt);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void hiddenWhileIdleOrChecking()
    {
        QVERIFY(!opened());
        m_updater.holdChecks = true;
        m_controller.checkForUpdate();
        QCOMPARE(m_controller.phase(), QStringLiteral("checking"));
        QVERIFY(!opened());
    }

    void availableOffersInstall()
    {
        m_updater.pendingCheck(FakeUpdater::found(QStringLiteral("0.3.0"), 3));
        QTRY_VERIFY(opened());
        QCOMPARE(m_prompt->property("title").toString(), QStringLiteral("Versi 0.3.0 tersedia"));
        QCOMPARE(m_prompt->property("text").toString(),
                 QStringLiteral("Pembaruan diunduh dan dipasang, lalu aplikasi dibuka ulang. Data Anda tidak berubah."));
        QCOMPARE(visibleButtons(), (QStringList{"Nanti", "Perbarui sekarang"}));
        QVERIFY(!progressBar()->isVisible());
    }

    void downloadingCannotBeClosed()
    {
        press(QStringLiteral("Perbarui sekarang"));
        QCOMPARE(m_controller.phase(), QStringLiteral("downloading"));
        QCOMPARE(visibleButtons(), QStringList());
        QVERIFY(progressBar()->isVisible());
        QCOMPARE(progressBar()->property("value").toReal(), 0.0);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(progressBar());
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Mengunduh pembaruan…"));
        QCOMPARE(m_prompt->property("text").toString(), QStringLiteral("Mengunduh pembaruan…"));

        m_updater.started(100);
        m_updater.chunk(30);
        QCOMPARE(m_prompt->property("text").toString(), QStringLiteral("Mengunduh pembaruan… 30%"));
        QCOMPARE(progressBar()->property("value").toReal(), 0.3);

        QTest::keyClick(m_window, Qt::Key_Escape);
        QVERIFY(opened());
        QCOMPARE(m_controller.phase(), QStringLiteral("downloading"));
    }

    void failedOffersRetryAndClosingDismisses()
    {
        m_updater.finish(QStringLiteral("signature does not match"));
        QCOMPARE(m_prompt->property("text").toString(),
                 QStringLiteral("Pembaruan belum terpasang. Periksa internet, lalu coba lagi."));
        QCOMPARE(visibleButtons(), (QStringList{"Coba lagi", "Nanti"}));
        QVERIFY(!progressBar()->isVisible());

        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_COMPARE(m_controller.phase(), QStringLiteral("idle"));
        QVERIFY(!opened());
        QCOMPARE(m_updater.closed, QList<int>{3});
        QCOMPARE(m_process.restarts, 0);
    }
};

QTEST_MAIN(TestUpdatePrompt)
#include "tst_update_prompt.moc"
