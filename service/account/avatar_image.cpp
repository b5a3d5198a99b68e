/*
 * Turns an uploaded JPEG or PNG into a bounded JPEG. The upload is recognised by its leading
 * signature bytes and decoded to packed 8-bit RGB under a pixel-count cap. Box averaging then
 * shrinks it until the longer side is at most kMaxSide, and the attendance JPEG encoder writes it
 * again at quality 85. A rejection at any step yields nullopt.
 */
#include "service/account/avatar_image.h"

#include "service/attendance/jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace lumora::service::avatars {

namespace {

// Refused before decoding: a small file can claim an enormous picture.
constexpr std::uint64_t kMaxPixels = 40'000'000;

// Pixels row by row, three bytes per pixel, with no padding between rows.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

bool startsWith(const std::string& bytes, std::initializer_list<unsigned char> signature)
{
    if (bytes.size() < signature.size())
        return false;
    // Compares byte by byte, casting the string's chars so that signature bytes above 127 match.
    return std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

// libjpeg reaches error_exit through info.err; because the jpeg_error_mgr comes first, jumpBack
// can cast that pointer back to this struct to find the jump buffer.
struct JpegTrap
{
    jpeg_error_mgr base;
    std::jmp_buf back;
};

void jumpBack(j_common_ptr info)
{
    // error_exit must not return into libjpeg, so it jumps back to the setjmp point in decodeJpeg.
    std::longjmp(reinterpret_cast<JpegTrap*>(info->err)->back, 1);
}

// Suppresses libjpeg's warning and trace output.
void keepQuiet(j_common_ptr, int) {}

// Decodes at the smallest libjpeg scale that still covers kMaxSide, so a
// large camera picture never needs its full pixels in memory.
std::optional<Picture> decodeJpeg(const std::string& bytes)
{
    jpeg_decompress_struct info{};
    JpegTrap trap{};
    info.err = jpeg_std_error(&trap.base);
    trap.base.error_exit = jumpBack;
    trap.base.emit_message = keepQuiet;
    Picture picture;
    // Every later libjpeg failure lands here with a nonzero value; the decompressor is destroyed
    // and nothing is returned.
    if (setjmp(trap.back)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    // The pixel cap is checked from the header alone, before any pixel buffer is allocated.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 ||
        info.image_height == 0 ||
        std::uint64_t(info.image_width) * info.image_height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = 1;
    // Picks the largest reduction that keeps the shorter side at least kMaxSide. For a 4000×3000
    // photo, 3000/8 = 375 is under 512 but 3000/4 = 750 is not, so it decodes at a quarter,
    // 1000×750.
    for (unsigned denom : {8u, 4u, 2u}) {
        if (std::min(info.image_width, info.image_height) / denom >= unsigned(kMaxSide)) {
            info.scale_denom = denom;
            break;
        }
    }
    jpeg_start_decompress(&info);
    picture.width = int(info.output_width);
    picture.height = int(info.output_height);
    // The buffer is sized from the output dimensions, which already reflect the chosen scale.
    picture.rgb.resize(std::size_t(picture.width) * picture.height * 3);
    while (info.output_scanline < info.output_height) {
        // Each scanline is written straight into its own row of the buffer.
        JSAMPROW row = picture.rgb.data() + std::size_t(info.output_scanline) * picture.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

std::optional<Picture> decodePng(const std::string& bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header; the pixels come later, in png_image_finish_read.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    if (image.width == 0 || image.height == 0 ||
        std::uint64_t(image.width) * image.height > kMaxPixels) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Transparent parts land on white, as the photo is shown on a light circle.
    image.format = PNG_FORMAT_RGB;
    const png_color white{255, 255, 255};
    Picture picture;
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, matching the Picture layout; on failure the
    // image is freed before returning.
    if (!png_image_finish_read(&image, &white, picture.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

// Averages each target pixel's source box: smooth enough for a face.
Picture shrunk(const Picture& source)
{
    // Both sides scale by the longer one: 2000×1000 becomes 512×256, and a 1000×1 strip becomes
    // 512×1 because each side is kept at least 1.
    const int longest = std::max(source.width, source.height);
    if (longest <= kMaxSide)
        return source;
    Picture out;
    out.width = std::max(1, int(std::int64_t(source.width) * kMaxSide / longest));
    out.height = std::max(1, int(std::int64_t(source.height) * kMaxSide / longest));
    out.rgb.resize(std::size_t(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) {
        const int y0 = int(std::int64_t(y) * source.height / out.height);
        // Each box ends where the next one starts, so the boxes tile the source without gaps; max
        // keeps every box at least one row tall.
        const int y1 = std::max(y0 + 1, int(std::int64_t(y + 1) * source.height / out.height));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = int(std::int64_t(x) * source.width / out.width);
            const int x1 = std::max(x0 + 1, int(std::int64_t(x + 1) * source.width / out.width));
            std::uint64_t sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += source.rgb[(std::size_t(sy) * source.width + sx) * 3 + c];
            // The number of source pixels in the box; it is never zero, because each box spans at
            // least one row and one column.
            const std::uint64_t n = std::uint64_t(y1 - y0) * (x1 - x0);
            for (int c = 0; c < 3; ++c)
                out.rgb[(std::size_t(y) * out.width + x) * 3 + c] = std::uint8_t(sum[c] / n);
        }
    }
    return out;
}

} // namespace

std::optional<std::string> normalizedPhoto(const std::string& bytes)
{
    // Empty or oversize uploads are refused before the bytes are examined.
    if (bytes.empty() || bytes.size() > kMaxUploadBytes)
        return std::nullopt;
    std::optional<Picture> picture;
    // Bytes that match neither signature leave picture empty and give nothing.
    if (startsWith(bytes, {0xFF, 0xD8, 0xFF}))
        picture = decodeJpeg(bytes);
    else if (startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}))
        picture = decodePng(bytes);
    if (!picture)
        return std::nullopt;
    const Picture small = shrunk(*picture);
    // Every picture is written again, even one already within kMaxSide, with quality 85 passed to
    // the attendance encoder.
    return attendance::encodeJpeg(small.width, small.height, small.rgb, 85);
}

} // namespace lumora::service::avatars
