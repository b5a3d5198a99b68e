#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace lumora {

// One local alert: shown now, or at `scheduleAt` (one moment, not repeating,
// delivered even while the device idles).
struct AlertOptions
{
    int id = 0;
    QString title;
    QString body;
    std::optional<QDateTime> scheduleAt;
};

// is_permission_granted answers true, false or null; Failed stands for a
// command that did not answer at all.
enum class PermissionAnswer { Granted, Denied, Unknown, Failed };

// The notification service of the host. Every answer arrives through the
// callback, possibly later (phone hosts answer asynchronously).
class NotificationService
{
public:
    virtual ~NotificationService() = default;
    virtual bool available() const = 0;
    virtual void isPermissionGranted(std::function<void(PermissionAnswer)> done) = 0;
    // "granted", "denied", "prompt" or "prompt-with-rationale"; empty on failure.
    virtual void requestPermission(std::function<void(const QString&)> done) = 0;
    virtual void notify(const AlertOptions& options, std::function<void(bool ok)> done) = 0;
    virtual void cancel(const QList<int>& ids, std::function<void(bool ok)> done) = 0;
};

// Desktop builds have no local alerts: everything reports "not available".
class DesktopNotificationService : public NotificationService
{
public:
    bool available() const override { return false; }
    void isPermissionGranted(std::function<void(PermissionAnswer)> done) override
    {
        done(PermissionAnswer::Failed);
    }
    void requestPermission(std::function<void(const QString&)> done) override { done({}); }
    void notify(const AlertOptions&, std::function<void(bool)> done) override { done(false); }
    void cancel(const QList<int>&, std::function<void(bool)> done) override { done(false); }
};

} // namespace lumora
