#pragma once

#include "core/platform.h"
#include "host/services/notification_service.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QSettings;

namespace lumora {

inline constexpr int kClockOutReminderAlertId = 4201;
inline const char kLastAlertedAtKey[] = "lumora.notify.lastAlertedAt";

// The alert id of a notification: a 31-based string hash kept to signed
// 32 bits, mapped into 10 000 .. 2 000 009 999 (clear of the fixed ids).
int alertId(const QString& notificationId);

struct AlertSelection
{
    QList<QJsonObject> picked; // newest first, at most 3
    QString threshold;         // the new value of "lumora.notify.lastAlertedAt"
};

// Picks the unread notifications created after the stored threshold (one day
// back when nothing is stored) and computes the threshold to store next.
AlertSelection selectNewNotificationAlerts(const QJsonArray& notifications,
                                           const QString& storedThreshold, const QDateTime& now);

// The page-level notification permission ("granted", "denied", "default") from
// the answers of request_permission and is_permission_granted.
QString webPermissionFromRequest(const QString& answer);
QString webPermissionFromGranted(PermissionAnswer answer);

// Local alerts on phone builds. On other builds every operation reports that
// alerts are not available and does nothing; failures are never raised.
class LocalAlerts : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ available CONSTANT)

public:
    using Clock = std::function<QDateTime()>;

    // `store` null means the application's own QSettings.
    LocalAlerts(const Platform& platform, NotificationService* service, QSettings* store = nullptr,
                Clock clock = {}, QObject* parent = nullptr);
    ~LocalAlerts() override;

    // The instance QML reaches as NativeAlerts; set by the host at start.
    static LocalAlerts* shared();
    static void setShared(LocalAlerts* alerts);

    bool available() const;

    void requestPermission(std::function<void(bool granted)> done);
    void sendNow(int id, const QString& title, const QString& body,
                 std::function<void()> done = {});
    void schedule(int id, const QString& title, const QString& body, const QDateTime& at,
                  std::function<void()> done = {});
    void cancel(int id, std::function<void()> done = {});

    // Run whenever the notifications query receives new data.
    void alertNewNotifications(const QJsonArray& notifications, std::function<void()> done = {});
    // The same for QML: the notification records of the query's answer.
    Q_INVOKABLE void alertNew(const QVariantList& notifications);

private:
    void whenGranted(std::function<void()> then, std::function<void()> otherwise);
    void sendInOrder(QList<QJsonObject> picked, std::function<void()> done);

    Platform m_platform;
    NotificationService* m_service;
    QSettings* m_store;
    std::unique_ptr<QSettings> m_ownStore;
    Clock m_clock;
};

} // namespace lumora
