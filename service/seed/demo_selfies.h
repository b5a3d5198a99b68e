#pragma once

#include <cstdint>
#include <string>

namespace lumora::service {

// A small portrait-shaped JPEG (96 x 128) standing in for a selfie: a face and
// shoulders in the person's colour over a background that varies with `seed`,
// so every event has its own bytes.
std::string demoSelfie(int person, std::uint32_t seed);

} // namespace lumora::service
