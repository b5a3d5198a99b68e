/*
 * Tests LocalAlerts and DevicePosition, which wrap the notification and geolocation services and
 * do nothing on desktop builds or outside the native host. It first checks two pure helpers.
 * alertId turns a notification id into a numeric alert id. selectNewNotificationAlerts picks the
 * unread notifications that are newer than a stored threshold and returns the next threshold. The
 * service tests run against FakeNotificationService and FakeGeolocationService, whose calls lists
 * record the order of checks, requests, notifications and cancels. Each test gets its own
 * QSettings file holding kLastAlertedAtKey. Callbacks are expected to have run by the time each
 * call returns with these fakes.
 */
#include "host/services/device_position.h"
#include "host/services/local_alerts.h"
#include "host/services/testing/fake_geolocation_service.h"
#include "host/services/testing/fake_notification_service.h"

#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using lumora::testing::FakeGeolocationService;
using lumora::testing::FakeNotificationService;

namespace {

// Fixed "now". A selection's new threshold equals it unless some item is newer.
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2025-03-10T09:00:00.000Z"), Qt::ISODateWithMs);

// Unread items get a null readAt and read ones reuse createdAt; selection uses this to skip read
// items.
QJsonObject item(const QString& id, const QString& createdAt, bool read = false)
{
    QJsonObject n{{"id", id}, {"title", "Judul " + id}, {"body", "Isi " + id}, {"createdAt", createdAt}};
    n.insert("readAt", read ? QJsonValue(createdAt) : QJsonValue(QJsonValue::Null));
    return n;
}

// Reduces items to their ids so the order of picking can be compared.
QStringList ids(const QList<QJsonObject>& items)
{
    QStringList out;
    for (const auto& n : items)
        out << n.value("id").toString();
    return out;
}

} // namespace

class TestLocalAlerts : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The static counter gives each call a new ini file in the test's temporary folder, so no test
    // sees a threshold stored by another.
    std::unique_ptr<QSettings> freshStore()
    {
        static int n = 0;
        return std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("s%1.ini").arg(++n)),
                                           QSettings::IniFormat);
    }

private slots:
    // Expected values are fixed outputs of alertId, and each of them is positive. The rows cover
    // the empty id, sums that wrap past 32 bits, and characters outside the basic plane, which
    // QString stores as surrogate pairs.
    void alertIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("alert");
        QTest::newRow("empty") << "" << 10000;
        QTest::newRow("one letter") << "a" << 10097;
        QTest::newRow("short") << "abc" << 106354;
        QTest::newRow("wraps past 32 bits") << "notif-123" << 1899794725;
        QTest::newRow("uuid") << "c9a1f0e2-4b7d-4e8a-9f00-1234567890ab" << 134498469;
        // Hashes to the smallest 32-bit value, whose absolute value does not fit.
        QTest::newRow("int min") << "polygenelubricants" << 147493648;
        QTest::newRow("outside the basic plane") << "\U0001F600" << 65357;
        QTest::newRow("outside the basic plane, then more") << "\U0001F600x" << 1726187;
    }
    void alertIds()
    {
        QFETCH(QString, id);
        QFETCH(int, alert);
        QCOMPARE(alertId(id), alert);
    }

    // Only unread items created strictly after the stored threshold are picked, newest first and
    // at most three. With nothing stored, the threshold is one day before now, so the 20-hour-old
    // item is picked and the 2-day-old one is not. The new threshold is now, or the newest
    // createdAt of any item, read or not, when that is later.
    void selection_data()
    {
        QTest::addColumn<QJsonArray>("items");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("picked");
        QTest::addColumn<QString>("threshold");

        // Listed out of order so the rows show that picking sorts by createdAt.
        const QJsonArray five{item("n1", "2025-03-10T08:01:00Z"), item("n3", "2025-03-10T08:03:00Z"),
                              item("n5", "2025-03-10T08:05:00Z"), item("n2", "2025-03-10T08:02:00Z"),
                              item("n4", "2025-03-10T08:04:00Z")};
        QTest::newRow("five new: newest three, threshold now")
            << five << "2025-03-10T08:00:00.000Z" << QStringList{"n5", "n4", "n3"}
            << "2025-03-10T09:00:00.000Z";

        QJsonArray ahead = five;
        ahead.append(item("n9", "2025-03-10T09:30:00Z", true));
        // The later createdAt is returned in the item's own text form, without milliseconds.
        QTest::newRow("a newer read item moves the threshold past now")
            << ahead << "2025-03-10T08:00:00.000Z" << QStringList{"n5", "n4", "n3"}
            << "2025-03-10T09:30:00Z";

        const QJsonArray mixed{item("old", "2025-03-10T07:00:00Z"), item("read", "2025-03-10T08:30:00Z", true),
                               item("new", "2025-03-10T08:10:00Z")};
        QTest::newRow("only unread after the threshold")
            << mixed << "2025-03-10T08:00:00.000Z" << QStringList{"new"} << "2025-03-10T09:00:00.000Z";

        const QJsonArray days{item("2d", "2025-03-08T09:00:00Z"), item("20h", "2025-03-09T13:00:00Z")};
        QTest::newRow("nothing stored: one day back")
            << days << "" << QStringList{"20h"} << "2025-03-10T09:00:00.000Z";
        QTest::newRow("equal to the threshold is not new")
            << QJsonArray{item("same", "2025-03-10T08:00:00.000Z")} << "2025-03-10T08:00:00.000Z"
            << QStringList{} << "2025-03-10T09:00:00.000Z";
        QTest::newRow("empty list") << QJsonArray{} << "2025-03-10T08:00:00.000Z" << QStringList{}
                                    << "2025-03-10T09:00:00.000Z";
    }
    void selection()
    {
        QFETCH(QJsonArray, items);
        QFETCH(QString, stored);
        QFETCH(QStringList, picked);
        QFETCH(QString, threshold);
        const AlertSelection s = selectNewNotificationAlerts(items, stored, kNow);
        QCOMPARE(ids(s.picked), picked);
        QCOMPARE(s.threshold, threshold);
    }

    // After alerting, now is stored as the threshold, so the same list alerts nothing on the next
    // pass. Alerts go newest first (b before a). An empty scheduleAt means the alert is sent at
    // once.
    void newNotificationsAreAlertedOnce()
    {
        FakeNotificationService service;
        auto store = freshStore();
        store->setValue(kLastAlertedAtKey, "2025-03-10T08:00:00.000Z");
        LocalAlerts alerts(Platform(BuildPlatform::Android), &service, store.get(), [] { return kNow; });
        const QJsonArray list{item("a", "2025-03-10T08:01:00Z"), item("b", "2025-03-10T08:02:00Z")};
        alerts.alertNewNotifications(list);
        QCOMPARE(service.notified.size(), 2);
        QCOMPARE(service.notified[0].id, alertId("b"));
        QCOMPARE(service.notified[0].title, QStringLiteral("Judul b"));
        QCOMPARE(service.notified[0].body, QStringLiteral("Isi b"));
        QVERIFY(!service.notified[0].scheduleAt);
        QCOMPARE(service.notified[1].id, alertId("a"));
        QCOMPARE(store->value(kLastAlertedAtKey).toString(), QStringLiteral("2025-03-10T09:00:00.000Z"));

        // The next refresh of the same list, as QML hands it over, alerts
        // nothing again.
        alerts.alertNew(list.toVariantList());
        QCOMPARE(service.notified.size(), 2);
        alerts.alertNew(QJsonArray{item("c", "2025-03-10T09:30:00Z")}.toVariantList());
        QCOMPARE(service.notified.size(), 3);
        QCOMPARE(service.notified[2].id, alertId("c"));
    }

    // On every desktop platform, every call is a no-op: permission answers false, nothing reaches
    // the service, and no threshold is stored.
    void desktopBuildsDoNothing()
    {
        FakeNotificationService service;
        auto store = freshStore();
        for (BuildPlatform p : {BuildPlatform::Darwin, BuildPlatform::Windows, BuildPlatform::Linux}) {
            LocalAlerts alerts(Platform(p), &service, store.get(), [] { return kNow; });
            QVERIFY(!alerts.available());
            bool granted = true;
            alerts.requestPermission([&](bool g) { granted = g; });
            // The callback still runs with false, so callers waiting on it are not left hanging.
            QVERIFY(!granted);
            alerts.sendNow(1, "t", "b");
            alerts.schedule(kClockOutReminderAlertId, "t", "b", kNow.addSecs(3600));
            alerts.cancel(kClockOutReminderAlertId);
            alerts.alertNewNotifications(QJsonArray{item("a", "2025-03-10T08:59:00Z")});
        }
        // A phone build outside the native host has no alerts either.
        LocalAlerts outside(Platform(BuildPlatform::Ios, false), &service, store.get());
        QVERIFY(!outside.available());
        outside.sendNow(1, "t", "b");
        QCOMPARE(service.calls, QStringList());
        QVERIFY(!store->contains(kLastAlertedAtKey));
    }

    // The granted column is the fake's answer to the check, and request is its answer to the
    // request. A granted check skips the request. Otherwise the result is true only for a
    // "granted" request; "prompt" and a failed empty answer both give false.
    void permission_data()
    {
        QTest::addColumn<int>("granted");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("already granted") << int(PermissionAnswer::Granted) << "denied" << true
                                         << QStringList{"granted?"};
        QTest::newRow("asked and granted") << int(PermissionAnswer::Unknown) << "granted" << true
                                           << QStringList{"granted?", "request"};
        QTest::newRow("asked, prompt again") << int(PermissionAnswer::Denied) << "prompt" << false
                                             << QStringList{"granted?", "request"};
        QTest::newRow("check failed, request failed") << int(PermissionAnswer::Failed) << "" << false
                                                      << QStringList{"granted?", "request"};
    }
    void permission()
    {
        QFETCH(int, granted);
        QFETCH(QString, request);
        QFETCH(bool, result);
        QFETCH(QStringList, calls);
        FakeNotificationService service;
        service.granted = PermissionAnswer(granted);
        service.requestAnswer = request;
        auto store = freshStore();
        LocalAlerts alerts(Platform(BuildPlatform::Ios), &service, store.get());
        std::optional<bool> answer;
        alerts.requestPermission([&](bool g) { answer = g; });
        QCOMPARE(answer, std::optional<bool>(result));
        QCOMPARE(service.calls, calls);
    }

    // sendNow and schedule each check permission first. schedule then cancels the id before
    // notifying it, and a failed cancel does not stop the notify. Without permission, schedule
    // skips both its cancel and its notify, while cancel itself runs without any check.
    void sendAndScheduleNeedPermission_data()
    {
        QTest::addColumn<int>("granted");
        QTest::addColumn<bool>("failCancel");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("granted: cancel, then schedule")
            << int(PermissionAnswer::Granted) << false
            << QStringList{"granted?", "notify 7", "granted?", "cancel 4201", "notify 4201", "cancel 4201"};
        QTest::newRow("a failed cancel is ignored")
            << int(PermissionAnswer::Granted) << true
            << QStringList{"granted?", "notify 7", "granted?", "cancel 4201", "notify 4201", "cancel 4201"};
        QTest::newRow("not granted: nothing is sent, cancel still runs")
            << int(PermissionAnswer::Unknown) << false
            << QStringList{"granted?", "granted?", "cancel 4201"};
    }
    void sendAndScheduleNeedPermission()
    {
        QFETCH(int, granted);
        QFETCH(bool, failCancel);
        QFETCH(QStringList, calls);
        FakeNotificationService service;
        service.granted = PermissionAnswer(granted);
        service.failCancel = failCancel;
        auto store = freshStore();
        LocalAlerts alerts(Platform(BuildPlatform::Android), &service, store.get());
        const QDateTime at = kNow.addSecs(8 * 3600);
        // Each completion callback must run even when permission is missing or a cancel fails, so
        // every row expects 3.
        int finished = 0;
        alerts.sendNow(7, "Halo", "Isi", [&] { ++finished; });
        alerts.schedule(kClockOutReminderAlertId, "Jangan lupa absen pulang", "Isi", at, [&] { ++finished; });
        alerts.cancel(kClockOutReminderAlertId, [&] { ++finished; });
        QCOMPARE(finished, 3);
        QCOMPARE(service.calls, calls);
        if (granted == int(PermissionAnswer::Granted)) {
            QCOMPARE(service.notified.size(), 2);
            QCOMPARE(service.notified[1].scheduleAt, std::optional<QDateTime>(at));
            QCOMPARE(service.notified[1].title, QStringLiteral("Jangan lupa absen pulang"));
        }
    }

    // Results use the web notification permission words; any prompt answer and an unknown state
    // both map to "default".
    void webPermissionMapping()
    {
        QCOMPARE(webPermissionFromRequest("granted"), QStringLiteral("granted"));
        QCOMPARE(webPermissionFromRequest("denied"), QStringLiteral("denied"));
        QCOMPARE(webPermissionFromRequest("prompt"), QStringLiteral("default"));
        QCOMPARE(webPermissionFromRequest("prompt-with-rationale"), QStringLiteral("default"));
        QCOMPARE(webPermissionFromGranted(PermissionAnswer::Granted), QStringLiteral("granted"));
        QCOMPARE(webPermissionFromGranted(PermissionAnswer::Denied), QStringLiteral("denied"));
        QCOMPARE(webPermissionFromGranted(PermissionAnswer::Unknown), QStringLiteral("default"));
    }

    // DevicePosition checks permission, requests it only if it is not already granted, and reads a
    // position only after a grant. A refused request gives Denied without a read, a missing fix
    // gives Failed, and the desktop build gives NotAvailable without calling the service.
    void position_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("hasPosition");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("calls");
        const int android = int(BuildPlatform::Android);
        using S = PositionReading::Status;
        QTest::newRow("granted") << android << "granted" << "" << true << int(S::Ok)
                                 << QStringList{"check", "position"};
        QTest::newRow("asked and granted") << android << "prompt" << "granted" << true << int(S::Ok)
                                           << QStringList{"check", "request", "position"};
        QTest::newRow("refused") << android << "prompt" << "denied" << true << int(S::Denied)
                                 << QStringList{"check", "request"};
        QTest::newRow("no fix") << android << "granted" << "" << false << int(S::Failed)
                                << QStringList{"check", "position"};
        QTest::newRow("desktop") << int(BuildPlatform::Darwin) << "granted" << "" << true
                                 << int(S::NotAvailable) << QStringList{};
    }
    void position()
    {
        QFETCH(int, platform);
        QFETCH(QString, permission);
        QFETCH(QString, request);
        QFETCH(bool, hasPosition);
        QFETCH(int, status);
        QFETCH(QStringList, calls);
        FakeGeolocationService service;
        service.permission = permission;
        service.requestAnswer = request;
        // Clearing the fake's position makes it report no fix.
        if (!hasPosition)
            service.position.reset();
        DevicePosition device(Platform(BuildPlatform(platform)), &service);
        std::optional<PositionReading> reading;
        device.currentPosition(true, [&](const PositionReading& r) { reading = r; });
        QVERIFY(reading);
        QCOMPARE(int(reading->status), status);
        QCOMPARE(service.calls, calls);
        // For a fix, the fake's stock reading must come through. The request must ask for a
        // high-accuracy fix within 10 seconds with maximumAge 0, meaning no cached position.
        if (status == int(PositionReading::Status::Ok)) {
            QCOMPARE(reading->position.latitude, -6.2);
            QCOMPARE(reading->position.accuracy, 12.0);
            QCOMPARE(service.lastOptions.timeoutMs, 10000);
            QCOMPARE(service.lastOptions.maximumAgeMs, 0);
            QVERIFY(service.lastOptions.enableHighAccuracy);
        }
    }
};

QTEST_GUILESS_MAIN(TestLocalAlerts)
#include "tst_local_alerts.moc"
