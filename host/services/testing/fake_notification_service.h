/*
 * Test double for notifications: each method appends its call, then answers synchronously from the
 * public fields, so a test's expectations hold right after the call returns.
 */
#pragma once

#include "host/services/notification_service.h"

#include <QStringList>

namespace lumora::testing {

// A phone notification backend that answers at once and records every call
// ("granted?", "request", "notify 10007", "cancel 4201") in order.
class FakeNotificationService : public NotificationService
{
public:
    PermissionAnswer granted = PermissionAnswer::Granted;
    QString requestAnswer = QStringLiteral("granted");
    bool failNotify = false;
    bool failCancel = false;
    QStringList calls;
    QList<AlertOptions> notified;

    bool available() const override { return true; }
    void isPermissionGranted(std::function<void(PermissionAnswer)> done) override
    {
        calls << QStringLiteral("granted?");
        done(granted);
    }
    void requestPermission(std::function<void(const QString&)> done) override
    {
        calls << QStringLiteral("request");
        done(requestAnswer);
    }
    void notify(const AlertOptions& options, std::function<void(bool)> done) override
    {
        calls << QStringLiteral("notify %1").arg(options.id);
        // A failed notify is still listed in calls but never in notified, and the callback gets
        // false.
        if (!failNotify)
            notified.append(options);
        done(!failNotify);
    }
    void cancel(const QList<int>& ids, std::function<void(bool)> done) override
    {
        // One entry per id; an empty list records nothing yet still answers, with false only when
        // failCancel is set.
        for (int id : ids)
            calls << QStringLiteral("cancel %1").arg(id);
        done(!failCancel);
    }
};

} // namespace lumora::testing
