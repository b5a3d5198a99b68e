#pragma once

#include "core/clock_event.h"
#include "core/current_user.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariantList>

// The employee's own attendance view: today's card and the history beneath
// it. Today's answer (GET /api/attendance/today) and the history stay the
// service's JSON; what the card and the sections show is decided here.
namespace lumora::attendance {

// The zone of every time on the own view: the branch's, else the organization's.
QString todayZone(const QJsonObject& today, const QString& organizationZone);

// An open record from an earlier day counts as forgotten only once 16 hours
// have passed since its clock-in, so a night shift is not flagged early.
bool isStaleOpen(const QJsonObject& today, const QDateTime& now);

struct TodayCardInput
{
    QJsonObject today;    // empty while loading or after a failure
    bool loading = false; // no answer yet
    bool failed = false;  // the answer failed
    bool gpsAvailable = false;
    QString organizationZone;
    QDateTime now;
    QList<QueuedClockEvent> queue; // the owner's entries
    bool busy = false;             // locating, saving or syncing
    bool cameraOpen = false;
    QString errorNotice;           // the last attempt's failure
};

struct TodayCard
{
    QString topLine;   // "Kamis, 5 Nov · Cabang Utama"
    QString pillLabel; // empty: no pill
    QString pillTone;
    QString clockIn; // HH:MM or "–"
    QString clockOut;
    QString workHours;   // "06:00–17:00"; empty without windows
    QStringList notices; // in the order they are shown
    QString actionLabel; // "Absen masuk" or "Absen pulang"
    bool actionEnabled = false;
    bool nextIsClockOut = false;
};
TodayCard todayCard(const TodayCardInput& input, const CurrentUser& user);

// The history split around today's date: [{title, rows}] where each row is
// {id, title, subtitle, statusLabel, statusTone, reviewLabel}; or a single
// "Minggu ini" section with a message while loading, on error or when empty:
// [{title, message}].
struct HistoryInput
{
    QJsonArray records;
    bool loading = false;
    bool failed = false;
    QString today; // today's evaluation.localDate; empty when unknown
    QString zone;
};
QVariantList historySections(const HistoryInput& input);

} // namespace lumora::attendance
