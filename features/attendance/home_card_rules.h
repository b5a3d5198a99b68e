#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// The attendance card of the home screen: on the desktop layout a link strip
// to "/attendance" (clocking happens on the phone), elsewhere a card with
// today's state and the way to act on it. Both read today's answer (GET
// /api/attendance/today) as it is.
namespace lumora::attendance {

struct HomeCardInput
{
    QJsonObject today;    // empty while loading or after a failure
    bool loading = false; // no answer yet
    bool failed = false;  // the answer failed
    QString organizationZone;
    QDateTime now;
};

struct HomeStrip
{
    QString icon;
    QString title;    // "Belum absen masuk", "Sudah masuk 07:45", …
    QString subtitle; // "Cabang Utama · jam kerja 07:00–13:00"
};
HomeStrip homeStrip(const HomeCardInput& input);

struct HomeCard
{
    QString kind; // loading, error, none, stale or record
    QString tone; // neutral, warning or success
    QString title;
    QString branch;      // none: the branch's name
    QString localTime;   // loading and none: the branch's time, else "--:--"
    QString workHours;   // none: "07:00–13:00"; empty without windows
    QString line;        // stale: "Masuk Kamis, 5 Nov · 07:45"; record: the location line
    QString clockIn;     // record: HH:MM
    QString clockOut;    // record: HH:MM, empty without a clock-out
    QString buttonLabel; // empty: no button
    QString buttonIcon;
};
HomeCard homeCard(const HomeCardInput& input);

} // namespace lumora::attendance
