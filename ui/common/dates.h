#pragma once

#include "core/clock.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

// Dates, times and time zones. Instants are UTC ISO-8601 text, calendar dates
// YYYY-MM-DD, months YYYY-MM, times of day HH:MM. A working day is a day in the
// zone of the branch or organization, so every zone-aware operation takes an
// IANA zone name; an empty name means the device's zone. "Now" is
// lumora::Clock::current() (tests fix it with ScopedClock).
namespace lumora::dates {

// ---- zones ----------------------------------------------------------------

inline const QString kDefaultZone = QStringLiteral("Asia/Jakarta");

QString normalizeZone(const QString& zone);    // one of the three offered zones
QString zoneAbbreviation(const QString& zone); // "WIB", "WITA", "WIT"

struct ZoneOption
{
    QString zone;
    QString abbreviation;
    QString longLabel;  // "WIB — Asia/Jakarta"
    QString shortLabel; // "WIB — Jakarta"
};
const QList<ZoneOption>& offeredZones();

// The zone for a name: the device's zone for an empty name; an invalid zone
// for a name the zone database does not know.
QTimeZone zoneNamed(const QString& zone);

// ---- instants --------------------------------------------------------------

// An instant from ISO-8601 text. Text without an offset is read as UTC (the
// service writes UTC), never as device time.
std::optional<QDateTime> parseInstant(const QString& text);
QString instantText(const QDateTime& instant); // 2026-11-05T00:52:00.000Z

// YYYY-MM-DD of the instant in the zone; empty when the zone is unknown.
QString todayInZone(const QString& zone = {}, const QDateTime& at = Clock::current()->now());
QString monthOfToday(const QString& zone = {}, const QDateTime& at = Clock::current()->now());
std::optional<QString> localDateOf(const QString& instant, const QString& zone);
// YYYY-MM-DDTHH:MM in the zone; empty text for empty or unreadable input.
QString wallClockOf(const QString& instant, const QString& zone);
// The instant a wall-clock text names in the zone; nothing for malformed text
// and for times that do not exist there (skipped by a daylight-saving change).
std::optional<QString> instantFromWallClock(const QString& wallClock, const QString& zone);
std::optional<QDateTime> instantAtWallClock(const QString& wallClock, const QTimeZone& zone);

QString formatClock(const QString& instant, const QString& zone = {});
QString formatClock(const QDateTime& instant, const QTimeZone& zone);
// "5 Nov 2026 07:52"; with a zone the month set has "Agu" for August,
// without one (device zone) "Agt".
QString formatTimestamp(const QString& instant, const QString& zone = {});
QString formatTimestamp(const QDateTime& instant, const QTimeZone& zone, bool zoneGiven = true);
// HH:MM, or "6 Nov 01:10" when the instant falls on another day than `day`
// in the zone; "–" when there is no instant.
QString formatTimeOnDay(const QString& instant, const QString& day, const QString& zone = {});

// ---- calendar dates (no zone involved) -------------------------------------

QString formatDate(const QString& date);          // 5 Nov 2026
QString formatDayMonth(const QString& date);      // 5 Nov
QString formatLongDate(const QString& date);      // 5 November 2026
QString formatWeekdayDate(const QString& date);   // Kamis, 5 November
QString formatWeekdayShort(const QString& date);  // Kam, 5 Nov
QString formatWeekdayMedium(const QString& date); // Kamis, 5 Nov
QString formatMonth(const QString& month);        // November 2026
QString formatDateRange(const QString& from, const QString& to);
QString formatMonthRange(const QString& month);   // 1 – 30 Nov 2026

QString monthName(int month);   // 1..12
QString weekdayName(int dayOfWeek); // Qt numbering, 1 = Monday .. 7 = Sunday

// The calendar date `n` days from `date`; unreadable dates come back unchanged.
QString addDays(const QString& date, int n);
std::optional<QDate> parseDate(const QString& date);

// ---- times of day ----------------------------------------------------------

std::optional<int> parseClockMinutes(const QString& text);
QString formatClockMinutes(double minutes);
QString trimSeconds(const QString& text);

struct TimeWindow
{
    QString start;
    QString end;
};
std::optional<QString> workHoursText(const QList<TimeWindow>& windows); // 06:00–17:00

// ---- day labels and lists --------------------------------------------------

using DateLabel = std::function<QString(const QString&)>;

// Day-group headings: "Hari ini", "Kemarin", else `label` (formatWeekdayDate).
QString relativeDayLabel(const QString& date, const QString& today, const DateLabel& label = {});
// Staff and review rows: "Hari ini", "Kemarin", else formatDayMonth; with no
// today known, always the date text.
QString relativeDayRowLabel(const QString& date, const QString& today);

template<typename Row>
struct DayGroup
{
    QString key;
    QString label;
    QList<Row> rows;
};

// Groups in the order their day first occurs; rows keep their order.
template<typename Row, typename KeyOf>
QList<DayGroup<Row>> groupByDay(const QList<Row>& rows, KeyOf keyOf, const QString& today,
                                const DateLabel& label = {})
{
    QList<DayGroup<Row>> groups;
    for (const Row& row : rows) {
        const QString key = keyOf(row);
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const DayGroup<Row>& g) { return g.key == key; });
        if (it == groups.end()) {
            groups.append(DayGroup<Row>{key, relativeDayLabel(key, today, label), {}});
            it = std::prev(groups.end());
        }
        it->rows.append(row);
    }
    return groups;
}

// Monday of the week of `today` (weeks start on Monday); empty for bad input.
QString weekStart(const QString& today);

template<typename Row>
struct WeekSplit
{
    QList<Row> thisWeek;
    QList<Row> earlier;
};

// Rows whose day lies from this week's Monday to today are this week; all
// others, future days included, are earlier.
template<typename Row, typename DayOf>
WeekSplit<Row> splitThisWeek(const QList<Row>& rows, const QString& today, DayOf dayOf)
{
    WeekSplit<Row> split;
    const QString monday = today.isEmpty() ? QString() : weekStart(today);
    for (const Row& row : rows) {
        const QString day = dayOf(row);
        if (!monday.isEmpty() && day >= monday && day <= today)
            split.thisWeek.append(row);
        else
            split.earlier.append(row);
    }
    return split;
}

} // namespace lumora::dates
