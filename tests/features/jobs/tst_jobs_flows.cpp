// A job from the workshop floor to the cashier, through the real client
// against lumora-service with the demo organization: budi records a repair
// with a photo of the receipt taken by a fake back camera, kasir accepts it,
// and the job then shows the commission shares the service computed.

#include "features/jobs/jobs_queries.h"
#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"
#include "ui/common/camera/frame_source.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QTimer>

using namespace lumora;
using lumora::uitest::UiDriver;

namespace {

const QString Budi = QStringLiteral("budi@bengkel-maju.test");
const QString Kasir = QStringLiteral("kasir@bengkel-maju.test");
const QString Description = QStringLiteral("Ganti kampas rem depan");

#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

// A back camera that shows one plain frame, the colour of a paper receipt,
// as soon as it starts.
class ReceiptFrameSource : public camera::FrameSource
{
public:
    void start(const QString&) override
    {
        QTimer::singleShot(0, this, [this] {
            QImage frame(640, 480, QImage::Format_RGB32);
            frame.fill(QColor(0xf2, 0xee, 0xe3));
            emit frameArrived(frame);
        });
    }
    void stop() override {}
    QSize videoSize() const override { return {640, 480}; }
};

} // namespace

class TestJobsFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        DRIVE(m_ui.start());
        camera::setFrameSourceFactory([] { return std::make_unique<ReceiptFrameSource>(); });
    }
    void cleanupTestCase() { camera::setFrameSourceFactory({}); }

    void recordedWithReceiptThenAccepted();

private:
    bool openAndSettle(const QString& address)
    {
        m_ui.open(address);
        return m_ui.waitForAddress(address) && m_ui.waitUntilSettled();
    }
    bool takeReceiptPhoto()
    {
        return m_ui.waitForItem(QStringLiteral("Ambil foto nota"))
               && m_ui.waitUntil([&] { return m_ui.find(QStringLiteral("Ambil foto nota"))->isEnabled(); },
                                 QStringLiteral("the camera shows a frame"))
               && m_ui.click(QStringLiteral("Ambil foto nota")) && m_ui.waitForItem(QStringLiteral("Pakai foto"))
               && m_ui.click(QStringLiteral("Pakai foto"));
    }

    UiDriver m_ui;
};

void TestJobsFlows::recordedWithReceiptThenAccepted()
{
    // ---- budi records his repair with the receipt's photo
    DRIVE(m_ui.signIn(Budi));
    DRIVE(openAndSettle(jobs::kNewAddress));
    DRIVE(m_ui.waitForItem(QStringLiteral("newJobScreen")));
    QQuickItem* save = m_ui.find(QStringLiteral("saveJob"));
    QVERIFY(save);
    QVERIFY(!save->isEnabled()); // nothing described yet
    DRIVE(m_ui.type(QStringLiteral("Pekerjaan"), Description));
    DRIVE(m_ui.type(QStringLiteral("Ongkos kerja"), QStringLiteral("120000")));
    DRIVE(m_ui.type(QStringLiteral("Nomor nota"), QStringLiteral("NT-0917")));
    DRIVE(m_ui.click(QStringLiteral("receiptButton")));
    DRIVE(takeReceiptPhoto());
    DRIVE(m_ui.waitForText(QStringLiteral("Foto nota siap")));
    DRIVE(m_ui.waitUntil([&] { return save->isEnabled(); }, QStringLiteral("Simpan pekerjaan enabled")));
    DRIVE(m_ui.click(save));
    DRIVE(m_ui.waitForToast(QStringLiteral("Pekerjaan dicatat.")));
    DRIVE(m_ui.waitUntil(
        [&] { return m_ui.path().startsWith(QStringLiteral("/jobs/")) && m_ui.path() != jobs::kNewAddress; },
        QStringLiteral("the new job opens")));
    const QString address = m_ui.path();
    DRIVE(m_ui.waitUntilSettled());
    DRIVE(m_ui.waitForText(QStringLiteral("Rp120.000")));
    DRIVE(m_ui.waitForText(QStringLiteral("Menunggu kasir")));
    DRIVE(m_ui.waitForText(QStringLiteral("NT-0917")));
    // The photo went up after the job was created.
    DRIVE(m_ui.waitUntilGone(QStringLiteral("Belum ada foto nota")));
    DRIVE(m_ui.signOut());

    // ---- kasir accepts it from the job's screen
    DRIVE(m_ui.signIn(Kasir));
    DRIVE(openAndSettle(address));
    DRIVE(m_ui.waitForText(QStringLiteral("Menunggu kasir")));
    DRIVE(m_ui.click(QStringLiteral("Terima")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Pekerjaan disetujui.")));
    DRIVE(m_ui.waitForText(QStringLiteral("Disetujui")));

    // ---- the shares the service computed are on the job
    DRIVE(m_ui.waitForItem(QStringLiteral("sharesCard")));
    DRIVE(m_ui.waitForText(QStringLiteral("Pembagian")));
    DRIVE(m_ui.waitForText(QStringLiteral("Budi Santoso")));
    QQuickItem* employeeShare = m_ui.find(QStringLiteral("employeeShare"));
    QQuickItem* companyShare = m_ui.find(QStringLiteral("companyShare"));
    QVERIFY(employeeShare && companyShare);
    const double employee = employeeShare->property("amount").toDouble();
    const double company = companyShare->property("amount").toDouble();
    QVERIFY2(employee > 0, "budi's scheme gives him a commission");
    QCOMPARE(employee + company, 120000.0);
    // Accepted, the job no longer waits for a decision.
    QVERIFY(!m_ui.isShown(QStringLiteral("Terima")));
}

LUMORA_UI_TEST_MAIN(TestJobsFlows)

#include "tst_jobs_flows.moc"
