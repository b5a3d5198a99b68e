// The roles editor through the real client against lumora-service: the
// owner hides "Kasbon" from the cashier's role, and the cashier's navigation
// no longer offers it once he comes back.

#include "core/client_core.h"
#include "core/session.h"
#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"

#include <QQuickItem>

using lumora::uitest::UiDriver;

namespace {

const QString Owner = QStringLiteral("owner@bengkel-maju.test");
const QString Cashier = QStringLiteral("kasir@bengkel-maju.test");

#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

} // namespace

class TestRolesFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DRIVE(m_ui.start()); }
    void init() { DRIVE(m_ui.signOut()); }

    void ownerHidesKasbonFromTheCashier();

private:
    // The editor's chip of that label, not the navigation link of the same name.
    QQuickItem* chip(const QString& label)
    {
        for (QQuickItem* item : m_ui.findAll(label)) {
            if (QByteArray(item->metaObject()->className()).contains("ToggleChip"))
                return item;
        }
        return nullptr;
    }

    UiDriver m_ui;
};

void TestRolesFlows::ownerHidesKasbonFromTheCashier()
{
    DRIVE(m_ui.signIn(Cashier));
    m_ui.open(QStringLiteral("/"));
    DRIVE(m_ui.waitUntilSettled());
    DRIVE(m_ui.waitForItem(QStringLiteral("nav-kasbon")));
    DRIVE(m_ui.signOut());

    DRIVE(m_ui.signIn(Owner));
    m_ui.open(QStringLiteral("/roles"));
    DRIVE(m_ui.waitUntilSettled());
    DRIVE(m_ui.click(QStringLiteral("Kasir")));
    DRIVE(m_ui.waitUntil([&] { return m_ui.path().startsWith(QStringLiteral("/roles/")); },
                         QStringLiteral("the cashier's role opens")));
    DRIVE(m_ui.waitForText(QStringLiteral("Menu yang tampil")));
    QQuickItem* kasbon = chip(QStringLiteral("Kasbon"));
    QVERIFY(kasbon);
    QVERIFY(kasbon->property("checked").toBool());
    DRIVE(m_ui.click(kasbon));
    QVERIFY(!kasbon->property("checked").toBool());
    DRIVE(m_ui.click(QStringLiteral("Simpan")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Peran disimpan.")));
    // The owner's own navigation keeps it once his `me` is read again: only
    // the cashier's role changed.
    DRIVE(m_ui.waitUntilSettled());
    DRIVE(m_ui.waitForItem(QStringLiteral("nav-kasbon")));

    DRIVE(m_ui.signOut());
    DRIVE(m_ui.signIn(Cashier));
    m_ui.open(QStringLiteral("/"));
    DRIVE(m_ui.waitUntilSettled());
    DRIVE(m_ui.waitForItem(QStringLiteral("nav-transactions")));
    QVERIFY(!m_ui.isShown(QStringLiteral("nav-kasbon")));
    QVERIFY(!m_ui.core()->session()->currentUser().modules().contains(QStringLiteral("cash_advance")));
}

LUMORA_UI_TEST_MAIN(TestRolesFlows)
#include "tst_roles_flows.moc"
