/*
 * Formats ISO dates, instants and figure values as the Indonesian strings of an exported report.
 * dayOf splits a YYYY-MM-DD string by fixed positions and monthName maps 1 to 12 onto month names;
 * the public functions combine the two. momentText also uses the calendar helpers to find the
 * local day and its midnight.
 */
#include "service/reports/pdf_text.h"

#include "service/reports/fields.h"
#include "service/store/calendar.h"
#include "service/store/money.h"

#include <array>
#include <cstdio>

namespace lumora::service::reports {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {
    "Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
    "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

struct Day
{
    int year;
    int month;
    int day;
};

// Reads characters 0–3, 5–6 and 8–9, so the input must be in YYYY-MM-DD form. std::stoi throws on
// text that is not a number.
Day dayOf(std::string_view isoDate)
{
    const std::string text(isoDate);
    return {std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
}

std::string monthName(int month)
{
    // Expects a month from 1 to 12.
    return std::string(kMonths[static_cast<std::size_t>(month - 1)]);
}

// The zones the service supports keep one offset all year.
std::string zoneAbbreviation(std::string_view zone)
{
    // Any other offset prints the zone name as given.
    switch (zoneOffsetMinutes(zone)) {
    case 7 * 60: return "WIB";
    case 8 * 60: return "WITA";
    case 9 * 60: return "WIT";
    default: return std::string(zone);
    }
}

} // namespace

std::string dayText(std::string_view isoDate)
{
    const Day d = dayOf(isoDate);
    return std::to_string(d.day) + " " + monthName(d.month) + " " + std::to_string(d.year);
}

std::string rangeText(std::string_view from, std::string_view to)
{
    const Day a = dayOf(from);
    const Day b = dayOf(to);
    if (from == to)
        return dayText(from);
    // A range within one month prints its first day joined to the full last day by an en dash
    // without spaces. Wider ranges use a spaced dash.
    if (a.year == b.year && a.month == b.month)
        return std::to_string(a.day) + "–" + dayText(to);
    if (a.year == b.year)
        return std::to_string(a.day) + " " + monthName(a.month) + " – " + dayText(to);
    return dayText(from) + " – " + dayText(to);
}

std::string momentText(std::string_view zone, std::int64_t epochMs)
{
    const std::string day = localDate(zone, epochMs);
    // Minutes since local midnight: instantOf gives the instant of 00:00 on that local day. For
    // 21:05 local time this is 1265, printed as "21.05".
    const std::int64_t minutes = (epochMs - instantOf(zone, day, 0)) / 60'000;
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d.%02d", static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
    return dayText(day) + ", " + clock + " " + zoneAbbreviation(zone);
}

std::string figureText(std::string_view key, std::int64_t value)
{
    const Field* field = fieldOf(key);
    // Keys missing from the table, like non-money keys, print as plain numbers.
    if (field && field->money)
        return formatRupiah(value);
    return std::to_string(value);
}

} // namespace lumora::service::reports
