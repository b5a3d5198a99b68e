#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace lumora::camera {

inline constexpr int MaxPhotoBytes = 180'000;

// A photo as every caller receives it: JPEG, longer side at most 640 px at
// quality 0.62; if that is over 180 000 bytes, 480 px at 0.5; if still over,
// 360 px at 0.42 whatever its size. Never enlarged. Nothing for an image
// without size or a failed encoding.
std::optional<QByteArray> encodePhoto(const QImage& image);

// A picked image file, encoded as above. A file Qt cannot decode is used as
// it is when it is a JPEG of 32 to 180 000 bytes (the device may know a
// variant Qt does not).
std::optional<QByteArray> encodePhotoFile(const QByteArray& bytes);

// The size the longer side is scaled to `longSide` with (whole pixels, at
// least 1, never larger than the original).
QSize scaledSize(const QSize& size, int longSide);

} // namespace lumora::camera
