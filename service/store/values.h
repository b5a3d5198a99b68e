#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumora::service {

// Random identifiers in UUID form: nothing about a record can be guessed from
// its id, and ids from two databases never collide.
std::string newId();

// Instants travel as UTC ISO-8601 text with milliseconds ("2024-05-01T02:03:04.000Z").
std::string isoUtc(std::int64_t epochMs);

// SHA-256 of the bytes as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

} // namespace lumora::service
