/*
 * Turns today's attendance answer into the desktop strip and the card of the other layouts. Both
 * handle loading first without reading the answer, then read the same Day summary from dayOf,
 * which reuses todayCard so that times and work hours match the attendance screen. Each then picks
 * one state in a fixed order: failure, a stale open record, no record, then the record itself. A
 * stale record therefore shows as stale even though it is also open.
 */
#include "features/attendance/home_card_rules.h"

#include "core/current_user.h"
#include "features/attendance/attendance_rules.h"
#include "features/attendance/own_attendance_rules.h"
#include "ui/common/dates.h"

#include <QStringList>

namespace lumora::attendance {

namespace {

// Missing or non-string values read as an empty string.
QString field(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

QJsonObject objectAt(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toObject();
}

// What both presentations read of today's answer.
struct Day
{
    QJsonObject record;
    QString zone;
    QString branch;
    bool open = false;
    bool stale = false;
    TodayCard card; // the times and hours, formatted as the attendance screen shows them
};

Day dayOf(const HomeCardInput& input)
{
    Day d;
    d.record = objectAt(input.today, "record");
    d.zone = todayZone(input.today, input.organizationZone);
    d.branch = field(objectAt(input.today, "branch"), "name");
    d.open = input.today.value(QLatin1String("open")).toBool();
    // stale is decided against input.now, so the same answer can turn stale as the clock moves on.
    d.stale = isStaleOpen(input.today, input.now);
    TodayCardInput card;
    card.today = input.today;
    card.loading = input.loading;
    card.failed = input.failed;
    card.organizationZone = input.organizationZone;
    card.now = input.now;
    d.card = todayCard(card, CurrentUser());
    return d;
}

QString cardTone(const QString& status)
{
    // late is a warning, present and half_day are a success, and every other status, empty
    // included, is neutral.
    if (status == u"late")
        return QStringLiteral("warning");
    if (status == u"present" || status == u"half_day")
        return QStringLiteral("success");
    return QStringLiteral("neutral");
}

} // namespace

HomeStrip homeStrip(const HomeCardInput& input)
{
    if (input.loading)
        return {QStringLiteral("clock"), QStringLiteral("Memuat…"), {}};
    const Day d = dayOf(input);
    QStringList subtitle;
    // Branch and hours are joined with " · ", and either is left out when empty, so a missing
    // branch leaves just "jam kerja 07:00–13:00".
    if (!d.branch.isEmpty())
        subtitle << d.branch;
    if (!d.card.workHours.isEmpty())
        subtitle << QStringLiteral("jam kerja ") + d.card.workHours;
    // The check icon stays for the open and clocked-out states; the other branches replace it.
    HomeStrip strip{QStringLiteral("check-circle-fill"), {}, subtitle.join(QStringLiteral(" · "))};
    // A failure still keeps the subtitle built above.
    if (input.failed) {
        strip.icon = QStringLiteral("exclamation-circle-fill");
        strip.title = QStringLiteral("Terjadi kesalahan");
    } else if (d.stale) {
        strip.icon = QStringLiteral("exclamation-triangle-fill");
        strip.title = QStringLiteral("Lupa absen pulang");
    } else if (d.record.isEmpty()) {
        strip.icon = QStringLiteral("clock");
        strip.title = QStringLiteral("Belum absen masuk");
    } else if (d.open) {
        strip.title = QStringLiteral("Sudah masuk ") + d.card.clockIn;
    } else if (!field(d.record, "clockOutAt").isEmpty()) {
        strip.title = QStringLiteral("Sudah pulang ") + d.card.clockOut;
    } else {
        strip.icon = QStringLiteral("clock");
        strip.title = statusLabel(field(d.record, "status"));
    }
    return strip;
}

HomeCard homeCard(const HomeCardInput& input)
{
    HomeCard card;
    card.tone = QStringLiteral("neutral");
    if (input.loading) {
        card.kind = QStringLiteral("loading");
        card.title = QStringLiteral("Memuat…");
        card.localTime = QStringLiteral("--:--");
        return card;
    }
    const Day d = dayOf(input);
    const QString enter = QStringLiteral("Absen masuk");
    // A failed answer still offers the clock-in button.
    if (input.failed) {
        card.kind = QStringLiteral("error");
        card.title = QStringLiteral("Terjadi kesalahan");
        card.buttonLabel = enter;
        card.buttonIcon = QStringLiteral("camera");
        return card;
    }
    if (d.stale) {
        card.kind = QStringLiteral("stale");
        card.tone = QStringLiteral("warning");
        card.title = QStringLiteral("Lupa absen pulang");
        // The record's local date as a medium weekday, then the clock-in time: "Masuk Kamis, 5 Nov
        // · 07:45".
        card.line = QStringLiteral("Masuk %1 · %2")
                        .arg(dates::formatWeekdayMedium(field(d.record, "localDate")), d.card.clockIn);
        card.buttonLabel = QStringLiteral("Absen pulang sekarang");
        return card;
    }
    if (d.record.isEmpty()) {
        card.kind = QStringLiteral("none");
        card.title = QStringLiteral("Belum absen masuk");
        card.branch = d.branch;
        // The branch time needs both a zone and a valid now; otherwise it shows "--:--".
        card.localTime = d.zone.isEmpty() || !input.now.isValid()
                             ? QStringLiteral("--:--")
                             : dates::formatClock(input.now, dates::zoneNamed(d.zone));
        card.workHours = d.card.workHours;
        card.buttonLabel = enter;
        card.buttonIcon = QStringLiteral("camera");
        return card;
    }
    const QString status = field(d.record, "status");
    card.kind = QStringLiteral("record");
    card.tone = cardTone(status);
    card.title = statusLabel(status);
    card.clockIn = d.card.clockIn;
    // clockOut stays empty without clockOutAt, so the card shows no clock-out time.
    if (!field(d.record, "clockOutAt").isEmpty())
        card.clockOut = d.card.clockOut;
    const QJsonValue geofenceOk = d.record.value(QLatin1String("clockInGeofenceOk"));
    // The location line appears only when clockInGeofenceOk is a boolean; the distance and branch
    // name follow " · " only when the distance is a number and the branch is known.
    if (geofenceOk.isBool()) {
        card.line = geofenceOk.toBool() ? QStringLiteral("Lokasi sesuai") : QStringLiteral("Di luar area cabang");
        const QJsonValue distance = d.record.value(QLatin1String("clockInDistanceM"));
        if (distance.isDouble() && !d.branch.isEmpty())
            card.line += QStringLiteral(" · %1 dari %2").arg(metresText(distance.toDouble()), d.branch);
    }
    return card;
}

} // namespace lumora::attendance
