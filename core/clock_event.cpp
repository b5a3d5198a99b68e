/*
 * Prepares queued clock-in and clock-out events for sending and judges what came back.
 * clockEventForm builds the multipart body from location, device time, idempotency key and
 * optional photo. isNetworkTypeError decides whether a failed send counts as a network-type
 * failure. eventShownInToday checks whether the service's today record already reflects the event.
 */
#include "core/clock_event.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace lumora {

namespace {

QString field(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

QDateTime instant(const QString& text)
{
    // Tries the ISO form with milliseconds first, then plain ISO; text that fits neither gives an
    // invalid QDateTime.
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    return parsed;
}

QString decimal(double value)
{
    // Gives the shortest text that reads back as the same double, so 0.1 becomes "0.1".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Statuses of a day without a real clock-in: such a record does not show a
// queued clock-in as done.
bool isAbsenceStatus(const QString& status)
{
    static const QStringList absent{QStringLiteral("absent"), QStringLiteral("leave"),
                                    QStringLiteral("sick"), QStringLiteral("permission"),
                                    QStringLiteral("holiday")};
    return absent.contains(status);
}

} // namespace

QString photoChecksum(const QByteArray& photo)
{
    // An empty photo gets an empty checksum instead of the hash of no bytes.
    if (photo.isEmpty())
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(photo, QCryptographicHash::Sha256).toHex());
}

QString clockEventPath(const QString& eventType)
{
    // Any event type other than kClockOut is sent to the clock-in path.
    return eventType == kClockOut ? QStringLiteral("/api/attendance/clock-out")
                                  : QStringLiteral("/api/attendance/clock-in");
}

MultipartForm clockEventForm(const QueuedClockEvent& event, bool offline)
{
    MultipartForm form;
    form.addField(QStringLiteral("latitude"), decimal(event.latitude));
    form.addField(QStringLiteral("longitude"), decimal(event.longitude));
    form.addField(QStringLiteral("accuracyM"), decimal(event.accuracyM));
    if (!event.deviceAt.isEmpty())
        form.addField(QStringLiteral("deviceAt"), event.deviceAt);
    // The event id is sent as the idempotency key, so every resend of one event carries the same
    // key.
    if (!event.id.isEmpty())
        form.addField(QStringLiteral("idempotencyKey"), event.id);
    if (offline)
        form.addField(QStringLiteral("offline"), QStringLiteral("1"));
    if (!event.photoChecksum.isEmpty())
        form.addField(QStringLiteral("photoChecksum"), event.photoChecksum);
    if (!event.photo.isEmpty())
        form.addFile(QStringLiteral("selfie"), QStringLiteral("selfie.jpg"), "image/jpeg",
                     event.photo);
    return form;
}

bool isNetworkTypeError(const ApiResult& result)
{
    if (result.isNetworkError())
        return true;
    // A 5xx answer, or an ApiFailure with status 0, counts as network-type. Other answers count
    // only if their message contains one of the texts below.
    if (result.isApiError() && (result.status >= 500 || result.status == 0))
        return true;
    const QString message =
        (result.isApiError() ? result.error.message : result.networkMessage).toLower();
    // The message has already been lower-cased, so these texts match in any case.
    for (const char* sign : {"failed to fetch", "networkerror", "load failed", "offline"}) {
        if (message.contains(QLatin1String(sign)))
            return true;
    }
    return false;
}

bool eventShownInToday(const QueuedClockEvent& event, const QJsonObject& today)
{
    const QJsonObject record = today.value(QLatin1String("record")).toObject();
    if (record.isEmpty())
        return false;
    if (event.eventType == kClockIn) {
        const QString evaluated =
            field(today.value(QLatin1String("evaluation")).toObject(), "localDate");
        // A clock-in shows as done only when all of these hold: the record is for the event's
        // employee, has a clock-in time, falls on the day the service evaluated, and does not
        // carry an absence status.
        return field(record, "employeeId") == event.employeeId &&
               !field(record, "clockInAt").isEmpty() && !evaluated.isEmpty() &&
               field(record, "localDate") == evaluated &&
               !isAbsenceStatus(field(record, "status"));
    }
    // A clock-out shows as done only when the record has a clock-out and the device time is no
    // earlier than the recorded clock-in. If either time cannot be parsed, the event is not shown
    // as done.
    if (field(record, "clockOutAt").isEmpty())
        return false;
    const QDateTime deviceAt = instant(event.deviceAt);
    const QDateTime clockInAt = instant(field(record, "clockInAt"));
    return deviceAt.isValid() && clockInAt.isValid() && deviceAt >= clockInAt;
}

} // namespace lumora
