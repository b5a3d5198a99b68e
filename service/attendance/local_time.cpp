/*
 * Turns an epoch instant into a branch-local date, minute of day and weekday, and parses ISO-style
 * instant text into epoch milliseconds.
 */
#include "service/attendance/local_time.h"

#include "service/attendance/evaluation.h"
#include "service/store/calendar.h"

#include <chrono>

namespace lumora::service::attendance {

namespace {

constexpr std::int64_t kMinuteMs = 60'000;
constexpr std::int64_t kDayMs = 86'400'000;

// Division that rounds toward minus infinity, so instants before 1970 land on the right day:
// floorDiv(-1, kDayMs) is -1, where plain division gives 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Reads exactly count decimal digits starting at position at into out. Returns false if the text
// is too short or any of those characters is not a digit.
bool digits(std::string_view text, std::size_t at, std::size_t count, int& out)
{
    if (at + count > text.size())
        return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::string LocalMoment::time() const
{
    return clockTimeText(minuteOfDay);
}

LocalMoment localMoment(std::string_view zone, std::int64_t epochMs)
{
    // The offset comes from the zone alone, with no instant passed. It is added to get local
    // milliseconds, from which the day and the minute are cut.
    const std::int64_t local = epochMs + service::zoneOffsetMinutes(zone) * kMinuteMs;
    const std::int64_t day = floorDiv(local, kDayMs);
    LocalMoment m;
    m.date = service::localDate(zone, epochMs);
    m.minuteOfDay = static_cast<int>((local - day * kDayMs) / kMinuteMs);
    // Adding 7 before the last modulo keeps negative day numbers in range: day -1 gives (-1 + 7 +
    // 4) % 7 = 3, a Wednesday.
    m.weekday = static_cast<int>(((day % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
    return m;
}

std::optional<std::int64_t> parseInstant(std::string_view text)
{
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Twenty characters are the fixed date-time part plus at least one zone character, and each
    // numeric field must be all digits.
    if (text.size() < 20 || !digits(text, 0, 4, y) || text[4] != '-' || !digits(text, 5, 2, mo) ||
        text[7] != '-' || !digits(text, 8, 2, d) || (text[10] != 'T' && text[10] != 't') ||
        !digits(text, 11, 2, h) || text[13] != ':' || !digits(text, 14, 2, mi) ||
        text[16] != ':' || !digits(text, 17, 2, s))
        return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                             day{static_cast<unsigned>(d)}};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    std::size_t at = 19;
    int millis = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        // Fraction digits weigh 100, 10, 1 and then 0, so only milliseconds count: .123456 gives
        // 123. One to nine digits are accepted.
        int place = 100;
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            millis += (text[at] - '0') * place;
            place /= 10;
            ++at;
        }
        if (at == start || at - start > 9)
            return std::nullopt;
    }
    int offsetMinutes = 0;
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int oh = 0, om = 0;
        if (!digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !digits(text, at + 4, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        offsetMinutes = (text[at] == '-' ? -1 : 1) * (oh * 60 + om);
        at += 6;
    } else {
        return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;
    const std::int64_t days = sys_days{ymd}.time_since_epoch().count();
    // Local clock time minus the offset gives UTC: 07:03 at +07:00 is 423 - 420 = 3 minutes after
    // midnight UTC.
    return days * kDayMs + ((h * 60 + mi - offsetMinutes) * 60 + s) * 1000LL + millis;
}

} // namespace lumora::service::attendance
