#pragma once

#include "service/attendance/evaluation.h"

#include <httplib.h>

#include <cstdint>
#include <optional>
#include <string>

namespace lumora::service::attendance {

// A clock-in or clock-out as the phone sends it (multipart form).
struct ClockForm
{
    Sample sample;
    std::optional<std::int64_t> deviceAt;
    std::string idempotencyKey; // "" when none was sent
    bool offline = false;
    std::optional<std::string> selfie; // JPEG bytes
    std::string selfieChecksum;        // SHA-256 of the bytes, lower-case hex
};

inline constexpr std::size_t kMaxIdempotencyKeyLength = 200;
inline constexpr std::size_t kMaxSelfieBytes = 2 * 1024 * 1024;

// Reads and checks every field; anything unreadable is ApiError 400 with an
// Indonesian message. The selfie must be a JPEG of at most 2 MB whose SHA-256
// equals photoChecksum when one is sent.
ClockForm readClockForm(const httplib::Request& request);

// A decimal number as text ("-6.2297"); nothing for anything else, including
// NaN and infinities.
std::optional<double> parseDecimal(const std::string& text);

// latitude, longitude and accuracyM read from texts, with the same checks as
// the form; refusals are ApiError 400.
Sample readSample(const std::string& latitude, const std::string& longitude,
                  const std::string& accuracyM);

} // namespace lumora::service::attendance
