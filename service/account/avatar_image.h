#pragma once

#include <optional>
#include <string>

namespace lumora::service::avatars {

// The largest upload taken as a profile photo.
inline constexpr std::size_t kMaxUploadBytes = 2 * 1024 * 1024;
// Photos are kept at most this wide and high: they are shown as small circles.
inline constexpr int kMaxSide = 512;

// A JPEG or PNG upload decoded and written again as a plain JPEG of at most
// kMaxSide pixels a side; nothing when the bytes are not such a picture (or
// claim more pixels than any photo has). Writing it again drops whatever else
// the file carried, camera positions included.
std::optional<std::string> normalizedPhoto(const std::string& bytes);

} // namespace lumora::service::avatars
