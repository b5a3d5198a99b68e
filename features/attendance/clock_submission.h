#pragma once

#include "core/clock_event.h"
#include "host/services/position_reader.h"

#include <QJsonObject>
#include <QObject>

#include <functional>
#include <optional>

namespace lumora {
class ClientCore;
}

namespace lumora::attendance {

struct ClockRequest
{
    bool clockIn = true;
    GpsSample sample;
    QByteArray photo; // empty: the branch takes no selfie
    // The queue entry being re-sent, if any.
    std::optional<QueuedClockEvent> retryEntry;
    QString organizationId;
    QString employeeId;
    QString zone;  // the branch's, for the retry entry's day
    QString today; // today's evaluation.localDate
};

struct ClockOutcome
{
    enum class Kind { Stored, Queued, SessionMoved, QueueFailed, Failed };
    Kind kind = Kind::Failed;
    QJsonObject record; // Stored: the service's record
    QString message;    // QueueFailed and Failed: what the user sees
};

// Sends one clock event: a clock-out first lets the queue go ahead (so its
// clock-in arrives first) and queues itself behind a clock-in still waiting;
// an event the network did not carry is queued under the same idempotency
// key; a session that changed meanwhile drops it silently.
void submitClockEvent(ClientCore* core, const ClockRequest& request, QObject* context,
                      std::function<void(const ClockOutcome&)> done);

} // namespace lumora::attendance
