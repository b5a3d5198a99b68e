// An organization's suspension through the real client against
// lumora-service with the demo data: the operator suspends Bengkel Maju from
// its page, its owner is then shut out with the service's reason, and once
// the operator activates it again the owner works as before.

#include "core/api_client.h"
#include "core/client_core.h"
#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"

#include <QQuickItem>

#include <optional>

using namespace lumora;
using lumora::uitest::UiDriver;

namespace {

const QString Operator = QStringLiteral("operator@lumora.test");
const QString Owner = QStringLiteral("owner@bengkel-maju.test");
const QString Suspended =
    QStringLiteral("Usaha ini sedang ditangguhkan oleh pengelola layanan. Hubungi pengelola layanan.");

#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

} // namespace

class TestOrganizationsFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DRIVE(m_ui.start()); }
    void init() { DRIVE(m_ui.signOut()); }

    void suspensionShutsTheOwnerOutUntilActivated();

private:
    // The signed-in person's own request, as any screen of theirs would send.
    std::optional<ApiResult> ownRequest(const QString& path);
    // The operator opens Bengkel Maju's page from the list.
    bool openBengkelMaju();
    // The last item with this name or text: a dialog's button lies above the
    // page's button of the same name.
    bool clickTopmost(const QString& key);

    UiDriver m_ui;
};

std::optional<ApiResult> TestOrganizationsFlows::ownRequest(const QString& path)
{
    std::optional<ApiResult> answer;
    m_ui.core()->api()->apiJson(path, RequestOptions(), this, [&](const ApiResult& r) { answer = r; });
    if (!m_ui.waitUntil([&] { return answer.has_value(); }, QStringLiteral("an answer to ") + path))
        return std::nullopt;
    return answer;
}

bool TestOrganizationsFlows::openBengkelMaju()
{
    m_ui.open(QStringLiteral("/platform/organizations"));
    return m_ui.waitForItem(QStringLiteral("Buka detail Bengkel Maju"))
           && m_ui.click(QStringLiteral("Buka detail Bengkel Maju"))
           && m_ui.waitUntil([&] { return m_ui.path().startsWith(QStringLiteral("/platform/organizations/")); },
                             QStringLiteral("the organization's page opens"))
           && m_ui.waitForItem(QStringLiteral("consoleOrganizationScreen")) && m_ui.waitUntilSettled();
}

bool TestOrganizationsFlows::clickTopmost(const QString& key)
{
    const QList<QQuickItem*> found = m_ui.findAll(key);
    return !found.isEmpty() && m_ui.click(found.last());
}

void TestOrganizationsFlows::suspensionShutsTheOwnerOutUntilActivated()
{
    DRIVE(m_ui.signIn(Operator));
    DRIVE(openBengkelMaju());
    DRIVE(m_ui.click(QStringLiteral("Tangguhkan")));
    DRIVE(m_ui.waitForText(QStringLiteral("Tangguhkan usaha ini?")));
    // Too short a reason keeps the dialog's button off.
    DRIVE(m_ui.type(QStringLiteral("Alasan"), QStringLiteral("ab")));
    QVERIFY(!m_ui.findAll(QStringLiteral("Tangguhkan")).last()->isEnabled());
    DRIVE(m_ui.type(QStringLiteral("Alasan"), QStringLiteral("Tagihan tiga bulan belum dibayar")));
    DRIVE(clickTopmost(QStringLiteral("Tangguhkan")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Usaha ditangguhkan.")));
    DRIVE(m_ui.waitForItem(QStringLiteral("suspensionBanner")));
    DRIVE(m_ui.waitForText(QStringLiteral("Tagihan tiga bulan belum dibayar")));
    DRIVE(m_ui.waitForItem(QStringLiteral("Aktifkan")));

    // The owner can still sign in, but the organization's data is closed
    // to him, with the reason.
    DRIVE(m_ui.signOut());
    DRIVE(m_ui.signIn(Owner));
    std::optional<ApiResult> refused = ownRequest(QStringLiteral("/api/employees"));
    QVERIFY(refused);
    QCOMPARE(refused->error.status, 403);
    QCOMPARE(refused->messageOr({}), Suspended);

    DRIVE(m_ui.signOut());
    DRIVE(m_ui.signIn(Operator));
    DRIVE(openBengkelMaju());
    DRIVE(m_ui.click(QStringLiteral("Aktifkan")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Usaha diaktifkan.")));
    DRIVE(m_ui.waitUntilGone(QStringLiteral("suspensionBanner")));

    DRIVE(m_ui.signOut());
    DRIVE(m_ui.signIn(Owner));
    std::optional<ApiResult> allowed = ownRequest(QStringLiteral("/api/employees"));
    QVERIFY(allowed);
    QVERIFY2(allowed->ok(), qPrintable(allowed->messageOr(QStringLiteral("refused"))));
}

LUMORA_UI_TEST_MAIN(TestOrganizationsFlows)
#include "tst_organizations_flows.moc"
