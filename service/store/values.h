#pragma once

#include <cstdint>
#include <string>

namespace lumora::service {

// Random identifiers in UUID form: nothing about a record can be guessed from
// its id, and ids from two databases never collide.
std::string newId();

// Instants travel as UTC ISO-8601 text with milliseconds ("2024-05-01T02:03:04.000Z").
std::string isoUtc(std::int64_t epochMs);

} // namespace lumora::service
