// The console through the real client against lumora-service with the demo
// data: the operator finds an organization with the command palette and
// moves around with the keyboard.

#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"

#include <QQuickItem>

using lumora::uitest::UiDriver;

namespace {

const QString Operator = QStringLiteral("operator@lumora.test");

#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

} // namespace

class TestConsoleFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DRIVE(m_ui.start()); }
    void init() { DRIVE(m_ui.signOut()); }

    void paletteFindsAnOrganizationAndKeysMoveAround();

private:
    UiDriver m_ui;
};

void TestConsoleFlows::paletteFindsAnOrganizationAndKeysMoveAround()
{
    DRIVE(m_ui.signIn(Operator));
    DRIVE(m_ui.waitForPath(QStringLiteral("/platform")));
    DRIVE(m_ui.waitForItem(QStringLiteral("consoleOverviewScreen")));
    DRIVE(m_ui.waitUntilSettled());

    m_ui.pressKey(Qt::Key_K, Qt::ControlModifier);
    DRIVE(m_ui.waitForItem(QStringLiteral("paletteInput")));
    DRIVE(m_ui.waitForItem(QStringLiteral("palette-Status sistem")));
    m_ui.typeText(QStringLiteral("canti"));
    DRIVE(m_ui.waitForItem(QStringLiteral("palette-Salon Cantika")));
    // The organization is the first row, so Enter opens it.
    m_ui.pressKey(Qt::Key_Return);
    DRIVE(m_ui.waitUntilGone(QStringLiteral("paletteInput")));
    DRIVE(m_ui.waitUntil([&] { return m_ui.path().startsWith(QStringLiteral("/platform/organizations/")); },
                         QStringLiteral("the organization's address opens")));
    DRIVE(m_ui.waitForText(QStringLiteral("Usaha"))); // the header names the entry

    // Opened again, the palette has forgotten the text; arrows and Enter
    // run another row.
    m_ui.pressKey(Qt::Key_K, Qt::ControlModifier);
    DRIVE(m_ui.waitForItem(QStringLiteral("paletteInput")));
    QVERIFY(!m_ui.isShown(QStringLiteral("palette-Salon Cantika")));
    m_ui.typeText(QStringLiteral("status"));
    DRIVE(m_ui.waitForItem(QStringLiteral("palette-Status sistem")));
    m_ui.pressKey(Qt::Key_Down);
    m_ui.pressKey(Qt::Key_Up);
    m_ui.pressKey(Qt::Key_Return);
    DRIVE(m_ui.waitForPath(QStringLiteral("/platform/system")));
    DRIVE(m_ui.waitForItem(QStringLiteral("consoleSystemScreen")));

    // "g" then "a" goes to the activity log; "?" shows the shortcuts.
    m_ui.pressKey(Qt::Key_G);
    m_ui.pressKey(Qt::Key_A);
    DRIVE(m_ui.waitForPath(QStringLiteral("/platform/activity")));
    m_ui.pressKey(Qt::Key_Question);
    DRIVE(m_ui.waitForText(QStringLiteral("Pintasan keyboard")));
    DRIVE(m_ui.waitForText(QStringLiteral("Ke Status sistem")));
}

LUMORA_UI_TEST_MAIN(TestConsoleFlows)
#include "tst_console_flows.moc"
