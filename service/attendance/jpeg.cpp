/*
 * Checks uploaded bytes for a readable JPEG header and encodes RGB pixels as JPEG, both through
 * libjpeg. Each function installs an ErrorTrap whose error_exit longjmps back to a setjmp point in
 * that same function. On that path the codec object is destroyed and the function returns false or
 * an empty string, instead of libjpeg ending the process.
 */
#include "service/attendance/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace lumora::service::attendance {

namespace {

// libjpeg reports fatal errors through error_exit, which by default ends the
// process; this one jumps back to the caller instead.
struct ErrorTrap
{
    // Must stay the first member: jumpBack casts the err pointer libjpeg hands back to ErrorTrap*,
    // which works only because the error manager sits at the start of the struct.
    jpeg_error_mgr base;
    std::jmp_buf back;
};

void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->back, 1);
}

void keepQuiet(j_common_ptr, int) {}

} // namespace

bool isJpeg(const std::string& bytes)
{
    // A cheap prefix test comes first. Fewer than four bytes, or first three bytes that differ
    // from the marker bytes, are refused without starting the decoder.
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8 ||
        static_cast<unsigned char>(bytes[2]) != 0xFF)
        return false;
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.base);
    trap.base.error_exit = jumpBack;
    trap.base.emit_message = keepQuiet;
    // setjmp returns nonzero only when jumpBack fires in a later libjpeg call, so the decoder is
    // destroyed on the error path as well.
    if (setjmp(trap.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    // Only the header is read; a zero width or height counts as no picture.
    const bool ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK && info.image_width > 0 &&
                    info.image_height > 0;
    jpeg_destroy_decompress(&info);
    return ok;
}

std::string encodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, int quality)
{
    jpeg_compress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.base);
    trap.base.error_exit = jumpBack;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(trap.back)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<std::size_t>(
                                                             info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

} // namespace lumora::service::attendance
