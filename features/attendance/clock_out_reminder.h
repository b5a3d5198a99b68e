#pragma once

#include "core/query_observer.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <optional>

namespace lumora {
class ClientCore;
class LocalAlerts;
} // namespace lumora

namespace lumora::attendance {

// Keeps the phone's clock-out reminder in step with today's attendance while
// someone who must attend is signed in: set for the end of the working day
// while a record is open, cancelled in every other case. It runs beside the
// shell, so the reminder follows a clock-in made on any screen, or queued
// and sent later. Hosts without alerts leave it idle.
class ClockOutReminder : public QObject
{
    Q_OBJECT

public:
    ClockOutReminder(ClientCore* core, LocalAlerts* alerts, QObject* parent = nullptr);

private:
    void watch();
    void follow();

    QPointer<ClientCore> m_core;
    QPointer<LocalAlerts> m_alerts;
    QueryObserver m_today;
    // What was last asked of the alerts (an invalid instant: cancelled), so
    // every refetch of an unchanged day asks nothing again.
    std::optional<QDateTime> m_asked;
};

} // namespace lumora::attendance
