/*
 * Converts between epoch milliseconds and calendar days in a few zones that each have one fixed
 * UTC offset, using std::chrono civil types. Days cross the interface as YYYY-MM-DD text: parse
 * checks the text and builds a year_month_day, and format writes one back. localDate shifts an
 * instant east by the offset before cutting it to a day, and instantOf reverses that shift. An
 * unsupported zone or a malformed day raises std::invalid_argument.
 */
#include "service/store/calendar.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace lumora::service {

namespace {

using namespace std::chrono;

std::string format(const year_month_day& day)
{
    // chrono years span -32767..32767, so the longest text, "-32767-12-31", needs 12 characters
    // plus the terminator and fits in 16.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

bool parse(std::string_view text, year_month_day& out)
{
    // Only the exact ten-character shape is accepted, so "2024-5-01" and "2024-05-01 " both fail
    // here.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (std::size_t i = 0; i < lengths[p]; ++i) {
            const char c = text[starts[p] + i];
            if (c < '0' || c > '9')
                return false;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    }
    // Digits alone pass month 13 or day 00 into the object, and "2024-02-30" builds too; ok() is
    // what rejects them. out is written even when the result is false.
    out = year_month_day{year{parts[0]}, month{static_cast<unsigned>(parts[1])},
                         day{static_cast<unsigned>(parts[2])}};
    return out.ok();
}

year_month_day parseOrThrow(std::string_view text)
{
    year_month_day day;
    if (!parse(text, day))
        throw std::invalid_argument("not a YYYY-MM-DD day: " + std::string(text));
    return day;
}

} // namespace

int zoneOffsetMinutes(std::string_view zone)
{
    if (zone == "Asia/Jakarta" || zone == "Asia/Pontianak")
        return 7 * 60;
    if (zone == "Asia/Makassar")
        return 8 * 60;
    if (zone == "Asia/Jayapura")
        return 9 * 60;
    throw std::invalid_argument("unsupported time zone: " + std::string(zone));
}

std::string localDate(std::string_view zone, std::int64_t epochMs)
{
    // Jakarta is 420 minutes east: epochMs 0 becomes 1970-01-01T07:00 local, and 17:30 UTC becomes
    // 00:30 of the next local day. floor keeps instants before the epoch on the earlier day.
    const sys_time<milliseconds> local{milliseconds{epochMs} + minutes{zoneOffsetMinutes(zone)}};
    return format(year_month_day{floor<days>(local)});
}

bool isIsoDate(std::string_view text)
{
    year_month_day day;
    return parse(text, day);
}

std::string addDays(std::string_view isoDate, int count)
{
    // sys_days arithmetic carries over month and year ends: "2024-02-28" plus 2 gives
    // "2024-03-01".
    return format(year_month_day{sys_days{parseOrThrow(isoDate)} + days{count}});
}

std::int64_t instantOf(std::string_view zone, std::string_view isoDate, int minuteOfDay)
{
    // minuteOfDay is not range-checked, so 1440 lands at midnight of the next day. For example,
    // "2024-05-01" at minute 480 in Jakarta is 08:00 local, which is 01:00 UTC.
    const auto local = sys_days{parseOrThrow(isoDate)} + minutes{minuteOfDay};
    return duration_cast<milliseconds>(
               (local - minutes{zoneOffsetMinutes(zone)}).time_since_epoch())
        .count();
}

} // namespace lumora::service
