#pragma once

#include "core/clock_event.h"
#include "core/current_user.h"
#include "host/services/position_reader.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// Clocking in and out on a phone: who may start which action, what the
// preview blocks, what the camera and the queue cards show, and when the
// clock-out reminder fires. The service decides every verdict; these rules
// only read its answers.
namespace lumora::attendance {

// The label of a preview's `reason`.
QString reasonLabel(const QString& reason);
// The text a position failure shows ("" for none).
QString gpsErrorLabel(GpsError error);

// What stops the action after the preview, "" when nothing does: the reason
// for a clock-in that is not allowed, or the first position flag of a
// clock-out.
QString blockText(bool clockIn, const QJsonObject& evaluation);
// "Lokasi sesuai · 12 m" when the position is inside the branch; "" otherwise.
QString locationLine(const QJsonObject& evaluation);
// A missing selfieRequired counts as required.
bool selfieRequired(const QJsonObject& preview);

struct ClockAvailabilityInput
{
    bool gpsAvailable = false;
    bool employeeActive = false;
    bool mayClockIn = false;
    bool mayClockOut = false;
    bool todayLoading = false;
    bool busy = false; // locating, saving or a queue sync running
    bool cameraOpen = false;
    bool open = false;      // today's record waits for its clock-out
    bool hasRecord = false; // today's record exists
    QList<QueuedClockEvent> queue;
};

struct ClockAvailability
{
    bool canClockIn = false;
    bool canClockOut = false;
    bool nextIsClockOut = false;
    bool startable() const { return nextIsClockOut ? canClockOut : canClockIn; }
};
ClockAvailability clockAvailability(const ClockAvailabilityInput& input);

// Whether a re-sent entry keeps its id as the idempotency key: only when it
// was made on the branch's today (an older event is a new attempt).
bool retryKeepsKey(const QueuedClockEvent& entry, const QString& zone, const QString& today);

// One warning card per queue entry: {id, title, body, lastError, syncing}.
QVariantMap queueCard(const QueuedClockEvent& entry, const QString& zone);

// The instant of the clock-out reminder for today's answer, or nothing when
// no reminder should stand (no open record, unknown times, or in the past).
struct Reminder
{
    QDateTime at;
    QString title;
    QString body;
};
std::optional<Reminder> clockOutReminder(const QJsonObject& today, const QString& zone,
                                         const QDateTime& now);

// "Absen masuk diantrian luring." / "Absen pulang diantrian luring."
QString queuedText(bool clockIn);
QString savedTitle(bool clockIn);

} // namespace lumora::attendance
