#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumora::service::attendance {

// An instant as a branch sees it.
struct LocalMoment
{
    std::string date; // YYYY-MM-DD
    int minuteOfDay = 0;
    int weekday = 0; // 0 = Sunday
    std::string time() const;
};

// Throws std::invalid_argument for a zone the service does not support.
LocalMoment localMoment(std::string_view zone, std::int64_t epochMs);

// Instant text in UTC ("2024-06-01T07:03:00.000Z", fractions optional) or with
// an offset ("+07:00"); nothing when the text is not one.
std::optional<std::int64_t> parseInstant(std::string_view text);

} // namespace lumora::service::attendance
