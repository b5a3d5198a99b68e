// Clocking in and out on a phone build, through the real client against
// lumora-service: a fake position at the branch pin, a fake front camera and
// phone alerts that record what they were asked. budi clocks in, the
// service goes away, his clock-out waits in the offline queue, and once the
// service is back, opening the screen sends it and today's card shows both
// times. The clock-out reminder follows the open record.

#include "core/api_client.h"
#include "core/client_core.h"
#include "core/platform.h"
#include "host/services/local_alerts.h"
#include "host/services/position_reader.h"
#include "host/services/testing/fake_geolocation_service.h"
#include "host/services/testing/fake_notification_service.h"
#include "tests/core/support/attendance_fixture.h"
#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"
#include "ui/common/camera/frame_source.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

using namespace lumora;
using lumora::uitest::UiDriver;

namespace {

const QString Owner = QStringLiteral("owner@bengkel-maju.test");
const QString Budi = QStringLiteral("budi@bengkel-maju.test");
const QString Attendance = QStringLiteral("/attendance");
const QString Reminder = QStringLiteral("notify %1").arg(kClockOutReminderAlertId);

#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

UiDriver::Options phoneWindow()
{
    UiDriver::Options options;
    options.windowSize = QSize(390, 844);
    return options;
}

// A front camera that shows one plain frame as soon as it starts.
class StillFrameSource : public camera::FrameSource
{
public:
    void start(const QString&) override
    {
        QTimer::singleShot(0, this, [this] {
            QImage frame(640, 480, QImage::Format_RGB32);
            frame.fill(QColor(0x8a, 0x6d, 0x4f));
            emit frameArrived(frame);
        });
    }
    void stop() override {}
    QSize videoSize() const override { return {640, 480}; }
};

} // namespace

class TestClockFlows : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void clockInThenOutThroughAnOutage();

  private:
    // One call as the signed-in user; the answer's JSON, or null on failure.
    QJsonValue call(const QString& path, const QByteArray& method = "GET",
                    const QJsonObject& body = {});
    bool takeSelfie();

    UiDriver m_ui{phoneWindow()};
    QTemporaryDir m_dir;
    testing::FakeGeolocationService m_gps;
    testing::FakeNotificationService m_notifications;
    std::unique_ptr<QSettings> m_alertSettings;
    std::unique_ptr<PositionReader> m_reader;
    std::unique_ptr<LocalAlerts> m_alerts;
};

void TestClockFlows::initTestCase()
{
    DRIVE(m_ui.start());
    const Platform phone(BuildPlatform::Android);
    m_alertSettings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("alerts.ini")),
                                                  QSettings::IniFormat);
    m_reader = std::make_unique<PositionReader>(phone, &m_gps);
    m_alerts = std::make_unique<LocalAlerts>(phone, &m_notifications, m_alertSettings.get());
    PositionReader::setShared(m_reader.get());
    LocalAlerts::setShared(m_alerts.get());
    camera::setFrameSourceFactory([] { return std::make_unique<StillFrameSource>(); });
}

void TestClockFlows::cleanupTestCase()
{
    camera::setFrameSourceFactory({});
    PositionReader::setShared(nullptr);
    LocalAlerts::setShared(nullptr);
}

QJsonValue TestClockFlows::call(const QString& path, const QByteArray& method, const QJsonObject& body)
{
    RequestOptions options;
    options.method = method;
    if (method != "GET")
        options.body = RequestBody::json(body);
    std::optional<ApiResult> answer;
    m_ui.core()->api()->apiJson(path, options, this, [&](const ApiResult& r) { answer = r; });
    if (!m_ui.waitUntil([&] { return answer.has_value(); }, QStringLiteral("an answer to ") + path))
        return {};
    return answer->ok() ? answer->json : QJsonValue();
}

bool TestClockFlows::takeSelfie()
{
    // The camera is a popup: its capture button shows once it is open.
    return m_ui.waitForItem(QStringLiteral("Ambil foto"))
           && m_ui.waitUntil([&] { return m_ui.find(QStringLiteral("Ambil foto"))->isEnabled(); },
                             QStringLiteral("the camera shows a frame"))
           && m_ui.click(QStringLiteral("Ambil foto")) && m_ui.waitForItem(QStringLiteral("Kirim"))
           && m_ui.click(QStringLiteral("Kirim"));
}

void TestClockFlows::clockInThenOutThroughAnOutage()
{
    // ---- the owner opens every branch all day; budi stands at his pin
    DRIVE(m_ui.signIn(Owner));
    const QJsonArray branches = call(QStringLiteral("/api/branches")).toObject().value("branches").toArray();
    QVERIFY(!branches.isEmpty());
    for (const QJsonValue& b : branches) {
        const QString id = b.toObject().value("id").toString();
        QVERIFY(call(QStringLiteral("/api/branches/%1/attendance-rule").arg(id), "PUT", allDayAttendanceRule())
                    .isObject());
    }
    DRIVE(m_ui.signOut());
    DRIVE(m_ui.signIn(Budi));
    const QJsonObject today = call(QStringLiteral("/api/attendance/today")).toObject();
    const QJsonObject pin = today.value("branch").toObject();
    QVERIFY2(pin.value("latitude").isDouble(), "budi's branch has a pin");
    m_gps.position = Position{pin.value("latitude").toDouble(), pin.value("longitude").toDouble(), 8};

    // ---- clock in: position, preview, selfie, saved
    m_ui.open(Attendance);
    DRIVE(m_ui.waitForPath(Attendance));
    DRIVE(m_ui.waitForText(QStringLiteral("Absen masuk")));
    DRIVE(m_ui.click(QStringLiteral("clockButton")));
    DRIVE(takeSelfie());
    DRIVE(m_ui.waitForText(QStringLiteral("Absen masuk tersimpan")));
    DRIVE(m_ui.click(QStringLiteral("Selesai")));
    DRIVE(m_ui.waitUntilGone(QStringLiteral("savedDialog")));
    // The open record sets the reminder for the end of the working day.
    DRIVE(m_ui.waitUntil([&] { return m_notifications.calls.contains(Reminder); },
                         QStringLiteral("the clock-out reminder is set: ")
                             + m_notifications.calls.join(u',')));

    // ---- the service goes away: the clock-out waits in the queue
    DRIVE(m_ui.waitForText(QStringLiteral("Absen pulang")));
    DRIVE(m_ui.stopService());
    DRIVE(m_ui.click(QStringLiteral("clockButton")));
    DRIVE(takeSelfie());
    DRIVE(m_ui.waitForToast(QStringLiteral("Absen pulang diantrian luring.")));
    DRIVE(m_ui.waitForText(QStringLiteral("Kirim ulang")));

    // ---- back online: opening the screen sends the queue
    DRIVE(m_ui.restartService());
    m_ui.open(QStringLiteral("/lainnya"));
    DRIVE(m_ui.waitForPath(QStringLiteral("/lainnya")));
    m_ui.open(Attendance);
    DRIVE(m_ui.waitForPath(Attendance));
    DRIVE(m_ui.waitUntilGone(QStringLiteral("Kirim ulang")));
    DRIVE(m_ui.waitUntil(
        [&] {
            QQuickItem* card = m_ui.find(QStringLiteral("todayCard"));
            QObject* model = card ? card->property("model").value<QObject*>() : nullptr;
            return model && model->property("clockIn").toString() != u"–"
                   && model->property("clockOut").toString() != u"–";
        },
        QStringLiteral("today's card shows both times")));
    const QJsonObject after = call(QStringLiteral("/api/attendance/today")).toObject();
    const QJsonObject record = after.value("record").toObject();
    QVERIFY(!record.value("clockInAt").toString().isEmpty());
    QVERIFY(!record.value("clockOutAt").toString().isEmpty());
    QVERIFY(!after.value("open").toBool());
    // The day is closed: the reminder is taken back.
    DRIVE(m_ui.waitUntil(
        [&] { return m_notifications.calls.last() == QStringLiteral("cancel %1").arg(kClockOutReminderAlertId); },
        QStringLiteral("the reminder is cancelled: ") + m_notifications.calls.join(u',')));
}

LUMORA_UI_TEST_MAIN(TestClockFlows)

#include "tst_clock_flows.moc"
