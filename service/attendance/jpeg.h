#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumora::service::attendance {

// Whether the bytes are a JPEG picture: the JPEG markers and a header that
// the decoder reads, with a real size. Pixels are not decoded.
bool isJpeg(const std::string& bytes);

// Baseline JPEG of an RGB picture (3 bytes a pixel, rows top to bottom).
std::string encodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, int quality);

} // namespace lumora::service::attendance
