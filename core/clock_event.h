#pragma once

#include "core/api_result.h"
#include "core/multipart_form.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// One clock-in or clock-out as the phone submits it, and as the offline
// queue keeps it until the service has accepted it.
namespace lumora {

inline const QString kClockIn = QStringLiteral("clock_in");
inline const QString kClockOut = QStringLiteral("clock_out");

struct QueuedClockEvent
{
    QString id; // also the idempotency key
    QString organizationId;
    QString employeeId;
    QString eventType; // kClockIn or kClockOut
    QString deviceAt;  // UTC instant text
    double latitude = 0;
    double longitude = 0;
    double accuracyM = 0;
    QByteArray photo; // JPEG; empty: none
    QString photoChecksum;
    int retryCount = 0;
    QString lastError;
    QString createdAt;
    QString status = QStringLiteral("pending"); // pending, syncing, failed

    bool operator==(const QueuedClockEvent&) const = default;
};

// SHA-256 of the photo in lower-case hex; empty for no photo.
QString photoChecksum(const QByteArray& photo);

// "/api/attendance/clock-in" or "/api/attendance/clock-out".
QString clockEventPath(const QString& eventType);

// The multipart body of a clock event; `offline` marks a send from the queue.
// Absent parts (no device time, key or photo) are left out, so a field never
// arrives empty.
MultipartForm clockEventForm(const QueuedClockEvent& event, bool offline);

// Whether a failure means "the service was not reached" (try again later)
// rather than "the service refused": no answer at all, a 5xx, or a message
// that names a network failure.
bool isNetworkTypeError(const ApiResult& result);

// Whether today's answer (GET /api/attendance/today) already shows the event,
// which is how a 409 for a queued event is recognised as a duplicate.
bool eventShownInToday(const QueuedClockEvent& event, const QJsonObject& today);

} // namespace lumora
