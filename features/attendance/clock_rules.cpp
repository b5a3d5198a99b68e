/*
 * Pure helpers behind the clock screen. They turn rule evaluations, GPS errors and blocking flags
 * into labels. They decide which clock button is enabled from today's state and the offline queue,
 * and build the cards for queued events. They also compute when a clock-out reminder is due.
 * Service JSON is read by field name, with missing values falling back to empty or default values.
 * ClockOutReminder uses clockOutReminder to schedule its alert.
 */
#include "features/attendance/clock_rules.h"

#include "ui/common/dates.h"

#include <QJsonArray>
#include <QTimeZone>

#include <cmath>

namespace lumora::attendance {

namespace {

// A missing or non-string field reads as an empty string.
QString field(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

// With waitingOnly, only clock-ins still pending or syncing count. Without it, a queued clock-in
// in any status counts, failed ones included.
bool queuedClockIn(const QList<QueuedClockEvent>& queue, bool waitingOnly)
{
    for (const QueuedClockEvent& e : queue) {
        if (e.eventType != kClockIn)
            continue;
        if (!waitingOnly || e.status == u"pending" || e.status == u"syncing")
            return true;
    }
    return false;
}

// Any status counts, so a failed clock-out still in the queue blocks another.
bool queuedClockOut(const QList<QueuedClockEvent>& queue)
{
    for (const QueuedClockEvent& e : queue) {
        if (e.eventType == kClockOut)
            return true;
    }
    return false;
}

} // namespace

QString reasonLabel(const QString& reason)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("ok"), QStringLiteral("Dalam jendela jam")},
        {QStringLiteral("too_early"), QStringLiteral("Terlalu awal")},
        {QStringLiteral("after_window"), QStringLiteral("Di luar jam")},
        {QStringLiteral("non_working_day"), QStringLiteral("Hari non-kerja")},
        {QStringLiteral("outside_geofence"), QStringLiteral("Di luar area cabang")},
        {QStringLiteral("low_gps_accuracy"), QStringLiteral("Akurasi GPS terlalu rendah")},
        {QStringLiteral("branch_coords_missing"), QStringLiteral("Koordinat cabang belum diisi")}};
    // An empty or unknown reason falls to the "no time window" text.
    return labels.value(reason, QStringLiteral("Belum ada jendela jam"));
}

QString gpsErrorLabel(GpsError error)
{
    switch (error) {
    case GpsError::None: return {};
    case GpsError::NotMobile: return QStringLiteral("Absen GPS hanya di HP.");
    case GpsError::PermissionDenied:
        return QStringLiteral(
            "Izin lokasi ditolak. Aktifkan di pengaturan perangkat, lalu coba lagi.");
    case GpsError::Unavailable:
        return QStringLiteral("GPS tidak tersedia. Pastikan lokasi perangkat menyala.");
    // InvalidSample falls through to the generic message below the switch, which also covers any
    // value not listed.
    case GpsError::InvalidSample: break;
    }
    return QStringLiteral("Lokasi tidak terbaca. Nyalakan GPS, lalu coba lagi.");
}

QString blockText(bool clockIn, const QJsonObject& evaluation)
{
    if (clockIn) {
        // A missing "allowed" counts as not allowed, so clock-in shows the reason label.
        if (evaluation.value(QLatin1String("allowed")).toBool(false))
            return {};
        return reasonLabel(field(evaluation, "reason"));
    }
    const QJsonArray flags = evaluation.value(QLatin1String("flags")).toArray();
    static const QList<QPair<QString, QString>> blocking{
        {QStringLiteral("BRANCH_COORDS_MISSING"), QStringLiteral("Koordinat cabang belum diisi")},
        {QStringLiteral("LOW_GPS_ACCURACY"), QStringLiteral("Akurasi GPS terlalu rendah")},
        {QStringLiteral("OUTSIDE_GEOFENCE"), QStringLiteral("Di luar area cabang")}};
    // Clock-out is blocked only by these three flags, checked in this order. For example, flags
    // [OUTSIDE_GEOFENCE, LOW_GPS_ACCURACY] give the accuracy label.
    for (const auto& [flag, label] : blocking) {
        if (flags.contains(flag))
            return label;
    }
    return {};
}

QString locationLine(const QJsonObject& evaluation)
{
    if (!evaluation.value(QLatin1String("geofenceOk")).toBool(false))
        return {};
    QString line = QStringLiteral("Lokasi sesuai");
    // A distance of 119.6 gives "Lokasi sesuai · 120 m". A missing or non-number distance leaves
    // just "Lokasi sesuai".
    const QJsonValue distance = evaluation.value(QLatin1String("distanceM"));
    if (distance.isDouble())
        line += QStringLiteral(" · %1 m").arg(qRound64(distance.toDouble()));
    return line;
}

bool selfieRequired(const QJsonObject& preview)
{
    // Without the key, a selfie is treated as required.
    return preview.value(QLatin1String("selfieRequired")).toBool(true);
}

ClockAvailability clockAvailability(const ClockAvailabilityInput& in)
{
    const bool base =
        in.gpsAvailable && in.employeeActive && !in.todayLoading && !in.busy && !in.cameraOpen;
    const bool waitingClockIn = queuedClockIn(in.queue, true);
    ClockAvailability a;
    // A queued clock-in in any status, even a failed one, keeps clock-in off so the same arrival
    // is not sent twice.
    a.canClockIn = base && in.mayClockIn && !in.open && !in.hasRecord &&
                   !queuedClockIn(in.queue, false);
    // Clock-out may follow a clock-in still waiting to send. For example, no record, not open, and
    // a pending clock-in in the queue give canClockIn false and nextIsClockOut true. canClockOut
    // is then true when base holds and mayClockOut is set.
    a.canClockOut = base && in.mayClockOut && (in.open || waitingClockIn) &&
                    !queuedClockOut(in.queue);
    a.nextIsClockOut = in.open || waitingClockIn;
    return a;
}

bool retryKeepsKey(const QueuedClockEvent& entry, const QString& zone, const QString& today)
{
    // False when deviceAt has no local date in the zone or today is empty.
    const auto day = dates::localDateOf(entry.deviceAt, zone);
    return day && !today.isEmpty() && *day == today;
}

QVariantMap queueCard(const QueuedClockEvent& entry, const QString& zone)
{
    // Any status other than syncing or failed reads as waiting for signal.
    QString title = QStringLiteral("Menunggu sinyal");
    if (entry.status == u"syncing")
        title = QStringLiteral("Mengirim…");
    else if (entry.status == u"failed")
        title = QStringLiteral("Gagal dikirim");
    const QString noun = entry.eventType == kClockIn ? QStringLiteral("Absen masuk")
                                                     : QStringLiteral("Absen pulang");
    return {{QStringLiteral("id"), entry.id},
            {QStringLiteral("title"), title},
            {QStringLiteral("body"), noun + u' ' + dates::formatClock(entry.deviceAt, zone) +
                                         QStringLiteral(" dikirim otomatis saat online.")},
            {QStringLiteral("lastError"), entry.lastError},
            {QStringLiteral("syncing"), entry.status == u"syncing"}};
}

std::optional<Reminder> clockOutReminder(const QJsonObject& today, const QString& zone,
                                         const QDateTime& now)
{
    const QJsonObject record = today.value(QLatin1String("record")).toObject();
    const QJsonObject branch = today.value(QLatin1String("branch")).toObject();
    const QString workEnd =
        field(branch.value(QLatin1String("rule")).toObject(), "workEndTime");
    const auto clockIn = dates::parseInstant(field(record, "clockInAt"));
    const QTimeZone tz = dates::zoneNamed(zone);
    const QTime end = QTime::fromString(workEnd, QStringLiteral("HH:mm"));
    // No reminder unless the day is open, the zone resolves, clockInAt parses and workEndTime is
    // HH:mm.
    if (!today.value(QLatin1String("open")).toBool() || zone.isEmpty() || !tz.isValid() ||
        !clockIn || !end.isValid())
        return std::nullopt;
    // For example, a clock-in at 22:00 local with an end of 06:00 gives 06:00 on the same date.
    // That is not after the clock-in, so the reminder moves to 06:00 the next day.
    const QDate day = clockIn->toTimeZone(tz).date();
    QDateTime at(day, end, tz);
    // A working day that ends after midnight ends on the next date.
    if (at <= *clockIn)
        at = QDateTime(day.addDays(1), end, tz);
    // An end already past gives no reminder, which the caller turns into a cancel.
    if (at <= now)
        return std::nullopt;
    return Reminder{at.toUTC(), QStringLiteral("Jangan lupa absen pulang"),
                    QStringLiteral("Jam kerja di %1 selesai %2.").arg(field(branch, "name"), workEnd)};
}

QString queuedText(bool clockIn)
{
    return clockIn ? QStringLiteral("Absen masuk diantrian luring.")
                   : QStringLiteral("Absen pulang diantrian luring.");
}

QString savedTitle(bool clockIn)
{
    return clockIn ? QStringLiteral("Absen masuk tersimpan") : QStringLiteral("Absen pulang tersimpan");
}

} // namespace lumora::attendance
