#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Days as the organization sees them. The supported zones (WIB, WITA, WIT)
// keep one offset all year, so a day is the UTC instant shifted by it.
namespace lumora::service {

// Minutes east of UTC; throws std::invalid_argument for an unsupported zone.
int zoneOffsetMinutes(std::string_view zone);

// The day (YYYY-MM-DD) of an instant in a zone.
std::string localDate(std::string_view zone, std::int64_t epochMs);

// A real calendar day written YYYY-MM-DD.
bool isIsoDate(std::string_view text);

// The day `days` after (or before, when negative) a YYYY-MM-DD day.
std::string addDays(std::string_view isoDate, int days);

// The instant of a wall-clock time (minutes after midnight) on a day in a zone.
std::int64_t instantOf(std::string_view zone, std::string_view isoDate, int minuteOfDay);

} // namespace lumora::service
