// The account screens through the real client against lumora-service with
// the demo organization: the owner connects an assistant and the token is
// shown exactly once.

#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"

#include <QQuickItem>

using lumora::uitest::UiDriver;

namespace {

const QString Owner = QStringLiteral("owner@bengkel-maju.test");

#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

} // namespace

class TestAccountFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DRIVE(m_ui.start()); }
    void init() { DRIVE(m_ui.signOut()); }

    void ownerSeesTheNewTokenOnce();

private:
    bool openAndSettle(const QString& address)
    {
        m_ui.open(address);
        return m_ui.waitForAddress(address) && m_ui.waitUntilSettled();
    }

    QString createdToken() const
    {
        const QQuickItem* item = m_ui.find(QStringLiteral("createdToken"));
        return item && item->isVisible() ? item->property("text").toString() : QString();
    }

    UiDriver m_ui;
};

void TestAccountFlows::ownerSeesTheNewTokenOnce()
{
    DRIVE(m_ui.signIn(Owner));
    DRIVE(openAndSettle(QStringLiteral("/asisten-ai")));
    DRIVE(m_ui.waitForText(QStringLiteral("Alamat MCP")));
    QVERIFY(createdToken().isEmpty());

    // Wide layouts name the field by its placeholder.
    DRIVE(m_ui.type(QStringLiteral("Nama token, mis. Claude Code"), QStringLiteral("Asisten kantor")));
    DRIVE(m_ui.click(QStringLiteral("createToken")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Token dibuat. Salin sekarang — tidak tampil lagi.")));
    DRIVE(m_ui.waitForText(QStringLiteral("Simpan token ini sekarang. Tidak bisa dilihat lagi.")));
    const QString token = createdToken();
    QVERIFY2(token.startsWith(QStringLiteral("lma_")), qPrintable(token));
    DRIVE(m_ui.waitForText(QStringLiteral("Asisten kantor")));

    // Away and back: the list remains, the secret does not.
    DRIVE(openAndSettle(QStringLiteral("/profile")));
    DRIVE(openAndSettle(QStringLiteral("/asisten-ai")));
    DRIVE(m_ui.waitForText(QStringLiteral("Asisten kantor")));
    QVERIFY(createdToken().isEmpty());
    QVERIFY(!m_ui.shownTexts().join(u'\n').contains(token));
}

LUMORA_UI_TEST_MAIN(TestAccountFlows)
#include "tst_account_flows.moc"
