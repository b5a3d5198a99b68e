/*
 * Encodes photos as JPEG under a byte cap by trying the sizes and qualities in kSteps in turn
 * until one result fits. encodePhotoFile first tries to decode a picked file and re-encode it that
 * way, and hands back the raw bytes only in a narrow case. scaledSize is the shared rule for
 * shrinking an image.
 */
#include "ui/common/camera/photo_encoding.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

namespace lumora::camera {

namespace {

struct Step
{
    int longSide;
    int quality; // Qt's scale: 0..100
};
// Tried in order; the last step's result is returned even when it is still over MaxPhotoBytes.
constexpr Step kSteps[] = {{640, 62}, {480, 50}, {360, 42}};

std::optional<QByteArray> encodeAt(const QImage& image, const Step& step)
{
    const QSize size = scaledSize(image.size(), step.longSide);
    // Skips rescaling when the image already fits the step's long side, which also means small
    // images are never enlarged.
    const QImage scaled = size == image.size()
                              ? image
                              : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Converting to RGB32 drops any alpha channel before JPEG encoding; an empty buffer counts as
    // a failure too.
    if (!scaled.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", step.quality) ||
        bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace

QSize scaledSize(const QSize& size, int longSide)
{
    const int longer = std::max(size.width(), size.height());
    if (longer <= longSide)
        return size;
    // Example: 4000×3000 at 640 gives factor 0.16, so 640×480; a 5000×3 strip gives 640×0.384,
    // which rounds to 0, and the max with 1 keeps it at 1.
    const double factor = double(longSide) / longer;
    return {std::max(1, int(std::lround(size.width() * factor))),
            std::max(1, int(std::lround(size.height() * factor)))};
}

std::optional<QByteArray> encodePhoto(const QImage& image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return std::nullopt;
    std::optional<QByteArray> result;
    for (const Step& step : kSteps) {
        result = encodeAt(image, step);
        // A failed encoding ends the loop at once instead of trying a smaller step.
        if (!result || result->size() <= MaxPhotoBytes)
            return result;
    }
    return result;
}

std::optional<QByteArray> encodePhotoFile(const QByteArray& bytes)
{
    QImage image;
    if (image.loadFromData(bytes))
        return encodePhoto(image);
    // Only reached when Qt cannot decode the bytes; the leading-bytes check, the minimum length
    // and the cap decide whether the file is passed through untouched.
    const bool jpeg = bytes.startsWith("\xff\xd8\xff");
    if (jpeg && bytes.size() >= 32 && bytes.size() <= MaxPhotoBytes)
        return bytes;
    return std::nullopt;
}

} // namespace lumora::camera
