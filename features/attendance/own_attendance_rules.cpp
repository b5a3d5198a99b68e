/*
 * Turns the service's JSON for today and for the history into the strings, notices and rows the
 * own attendance screen shows. todayCard combines today's answer, the queued clock events and the
 * user's permissions into one TodayCard, and leaves the enable and direction decision to
 * clockAvailability. historySections groups records around today's date into titled sections, or
 * returns a single message section. Both functions take everything they depend on through their
 * arguments.
 */
#include "features/attendance/own_attendance_rules.h"

#include "core/permissions.h"
#include "features/attendance/attendance_rules.h"
#include "features/attendance/clock_rules.h"
#include "ui/common/dates.h"

namespace lumora::attendance {

namespace {

namespace perm = lumora::permissions;

// Sixteen hours in milliseconds: 16 × 60 × 60 × 1000 = 57,600,000.
constexpr qint64 kStaleAfterMs = 16LL * 60 * 60 * 1000;

QString field(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

QJsonObject objectAt(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toObject();
}

QString clockOrDash(const QString& instant, const QString& zone)
{
    // An absent time shows as an en dash.
    return instant.isEmpty() ? QStringLiteral("–") : dates::formatClock(instant, zone);
}

QList<dates::TimeWindow> windowsOf(const QJsonObject& today)
{
    QList<dates::TimeWindow> windows;
    // The windows sit at branch.rule.windows. Any missing level gives an empty list, and therefore
    // no work-hours text.
    const QJsonArray list =
        objectAt(objectAt(today, "branch"), "rule").value(QLatin1String("windows")).toArray();
    for (const QJsonValue& value : list) {
        const QJsonObject window = value.toObject();
        windows.append({field(window, "start"), field(window, "end")});
    }
    return windows;
}

QVariantMap historyRow(const QJsonObject& record, const QString& zone)
{
    const QString status = field(record, "status");
    return {{QStringLiteral("id"), field(record, "id")},
            {QStringLiteral("title"), dates::formatWeekdayMedium(field(record, "localDate"))},
            {QStringLiteral("subtitle"), historySubtitle(record, zone)},
            {QStringLiteral("statusLabel"), statusLabel(status)},
            {QStringLiteral("statusTone"), statusTone(status)},
            {QStringLiteral("reviewLabel"), record.value(QLatin1String("needsReview")).toBool()
                                                ? reviewLabel(record)
                                                : QString()}};
}

QVariantMap section(const QString& title, const QVariantList& rows, const QString& message = {})
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("message"), message}};
}

} // namespace

QString todayZone(const QJsonObject& today, const QString& organizationZone)
{
    const QString branchZone = field(objectAt(today, "branch"), "timezone");
    return branchZone.isEmpty() ? organizationZone : branchZone;
}

bool isStaleOpen(const QJsonObject& today, const QDateTime& now)
{
    const QJsonObject record = objectAt(today, "record");
    const QString evaluated = field(objectAt(today, "evaluation"), "localDate");
    // Not stale when the answer is not open, when the evaluation date is unknown, or when the
    // record belongs to the evaluated day.
    if (!today.value(QLatin1String("open")).toBool() || evaluated.isEmpty() ||
        evaluated == field(record, "localDate"))
        return false;
    const auto clockIn = dates::parseInstant(field(record, "clockInAt"));
    // This is measured in absolute time from clock-in, so zones do not matter. A clock-in at 22:00
    // is not stale at 08:00 the next day (10 hours) but is at 14:00 (16 hours). An unparseable
    // clock-in is never stale.
    return clockIn && clockIn->msecsTo(now) >= kStaleAfterMs;
}

TodayCard todayCard(const TodayCardInput& input, const CurrentUser& user)
{
    const QJsonObject& today = input.today;
    const QJsonObject record = objectAt(today, "record");
    const QJsonObject branch = objectAt(today, "branch");
    const QString zone = todayZone(today, input.organizationZone);
    const bool open = today.value(QLatin1String("open")).toBool();
    const bool stale = isStaleOpen(today, input.now);
    const QueuedClockEvent* queuedIn = nullptr;
    bool queuedOut = false;
    // queuedIn points at the first queued clock-in and is valid only while input.queue lives. Any
    // queued clock-out sets queuedOut.
    for (const QueuedClockEvent& e : input.queue) {
        if (e.eventType == kClockIn && !queuedIn)
            queuedIn = &e;
        if (e.eventType == kClockOut)
            queuedOut = true;
    }

    TodayCard card;
    // The top line takes the record's day, else the evaluation's day, then the branch name, joined
    // by a middle dot. Either part may be absent.
    QString day = field(record, "localDate");
    if (day.isEmpty())
        day = field(objectAt(today, "evaluation"), "localDate");
    QStringList top;
    if (!day.isEmpty())
        top << dates::formatWeekdayMedium(day);
    if (!field(branch, "name").isEmpty())
        top << field(branch, "name");
    card.topLine = top.join(QStringLiteral(" · "));

    // Pill priority is: forgotten clock-out, then the record's status, then a queued clock-in,
    // then "Belum". While loading with none of these, the label stays empty and no pill shows.
    if (stale) {
        card.pillLabel = QStringLiteral("Lupa absen pulang");
        card.pillTone = QStringLiteral("warning");
    } else if (!record.isEmpty()) {
        card.pillLabel = statusLabel(field(record, "status"));
        card.pillTone = statusTone(field(record, "status"));
    } else if (queuedIn) {
        card.pillLabel = QStringLiteral("Menunggu");
        card.pillTone = QStringLiteral("neutral");
    } else if (!input.loading) {
        card.pillLabel = QStringLiteral("Belum");
        card.pillTone = QStringLiteral("neutral");
    }

    QString clockInAt = field(record, "clockInAt");
    // A queued clock-in shows its device time until the service holds a record.
    if (clockInAt.isEmpty() && queuedIn)
        clockInAt = queuedIn->deviceAt;
    card.clockIn = clockOrDash(clockInAt, zone);
    card.clockOut = clockOrDash(field(record, "clockOutAt"), zone);
    card.workHours = dates::workHoursText(windowsOf(today)).value_or(QString());

    QJsonObject employee = objectAt(today, "employee");
    // The employee comes from today's answer, else from the user. Its status decides
    // employeeActive below.
    if (employee.isEmpty())
        employee = user.employee();
    const bool mayClockIn = perm::hasPermission(user, QStringLiteral("attendance.clock_in"));
    const bool mayClockOut = perm::hasPermission(user, QStringLiteral("attendance.clock_out"));

    // Notices are appended in display order, and several can show together. For example, a role
    // allowed to clock in but not out, on a desktop host, gets both the GPS notice and the
    // clock-out notice.
    if (!field(objectAt(today, "staleOpen"), "localDate").isEmpty())
        card.notices << QStringLiteral(
            "Absen pulang kemarin belum tercatat — sudah diteruskan ke atasan");
    if (!input.errorNotice.isEmpty())
        card.notices << input.errorNotice;
    if (!input.gpsAvailable && (mayClockIn || mayClockOut))
        card.notices << QStringLiteral("Absen GPS hanya di HP.");
    if (!mayClockIn)
        card.notices << QStringLiteral("Peran Anda tidak boleh absen masuk.");
    if (mayClockIn && employee.isEmpty())
        card.notices << QStringLiteral("Belum punya data karyawan. Hubungi Owner.");
    if (mayClockIn && !mayClockOut)
        card.notices << QStringLiteral("Peran Anda tidak boleh absen pulang.");
    if (input.failed)
        card.notices << viewFailedText();
    if (queuedIn)
        card.notices << QStringLiteral("Ada absen masuk di antrian. Kirim ulang atau buang dulu.");
    if (queuedOut)
        card.notices << QStringLiteral("Ada absen pulang di antrian.");

    ClockAvailabilityInput availability;
    availability.gpsAvailable = input.gpsAvailable;
    availability.employeeActive = field(employee, "status") == u"active";
    availability.mayClockIn = mayClockIn;
    availability.mayClockOut = mayClockOut;
    availability.todayLoading = input.loading;
    availability.busy = input.busy;
    availability.cameraOpen = input.cameraOpen;
    availability.open = open;
    availability.hasRecord = !record.isEmpty();
    availability.queue = input.queue;
    // Whether the button works, and which direction it takes, come from clockAvailability; the
    // card only labels them.
    const ClockAvailability can = clockAvailability(availability);
    card.nextIsClockOut = can.nextIsClockOut;
    card.actionLabel =
        can.nextIsClockOut ? QStringLiteral("Absen pulang") : QStringLiteral("Absen masuk");
    card.actionEnabled = can.startable();
    return card;
}

QVariantList historySections(const HistoryInput& input)
{
    const QString thisWeek = QStringLiteral("Minggu ini");
    // Loading, failure and an empty list each give one "Minggu ini" section with a message and no
    // rows.
    if (input.loading)
        return {section(thisWeek, {}, QStringLiteral("Memuat…"))};
    if (input.failed)
        return {section(thisWeek, {}, viewFailedText())};
    if (input.records.isEmpty())
        return {section(thisWeek, {}, QStringLiteral("Belum ada riwayat absensi"))};

    QList<QJsonObject> records;
    for (const QJsonValue& value : input.records)
        records << value.toObject();
    const auto split = dates::splitThisWeek(
        records, input.today, [](const QJsonObject& r) { return field(r, "localDate"); });
    QVariantList sections;
    QVariantList rows;
    for (const QJsonObject& record : split.thisWeek)
        rows << historyRow(record, input.zone);
    // Empty groups are left out, so the result holds one section or two.
    if (!rows.isEmpty())
        sections << section(thisWeek, rows);
    rows.clear();
    for (const QJsonObject& record : split.earlier)
        rows << historyRow(record, input.zone);
    if (!rows.isEmpty()) {
        // The earlier group is titled "Riwayat" only when there are no this-week rows and today's
        // date is unknown; otherwise it is "Sebelumnya".
        const bool known = !split.thisWeek.isEmpty() || !input.today.isEmpty();
        sections << section(known ? QStringLiteral("Sebelumnya") : QStringLiteral("Riwayat"), rows);
    }
    return sections;
}

} // namespace lumora::attendance
