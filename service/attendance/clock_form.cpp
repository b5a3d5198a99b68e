/*
 * Turns the phone's multipart clock-in or clock-out form into a ClockForm. Anything malformed is
 * refused with an ApiError 400. readClockForm pulls each part by name and checks the position
 * first through readSample, which relies on parseDecimal. It then reads the optional device time,
 * idempotency key and offline marker. The selfie comes last: its size is checked, then that it is
 * a JPEG, then it is hashed with SHA-256 and compared with any checksum the phone sent. Because
 * the position is required and checked first, a form without it is refused before any photo is
 * hashed.
 */
#include "service/attendance/clock_form.h"

#include "service/attendance/jpeg.h"
#include "service/attendance/local_time.h"
#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/store/values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lumora::service::attendance {

namespace {

std::optional<std::string> field(const httplib::Request& request, const char* name)
{
    // A missing part gives nothing, which callers treat differently from a part that was sent
    // empty and so gives an empty string.
    if (!request.has_file(name))
        return std::nullopt;
    return request.get_file_value(name).content;
}

bool isHexDigest(const std::string& text)
{
    // Accepts only exactly 64 lower-case hex characters. The caller lower-cases the sent text
    // first, so an upper-case digest from the phone still passes.
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

std::optional<double> parseDecimal(const std::string& text)
{
    const std::string t = trimmed(text);
    if (t.empty())
        return std::nullopt;
    const char* begin = t.data();
    // from_chars takes no leading '+'; a sign is fine on a coordinate.
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [end, error] =
        std::from_chars(begin, t.data() + t.size(), value);
    // The whole trimmed text must be consumed, so "6.2x" stops at the x and is refused. Errors
    // from from_chars and values that come out infinite or NaN are refused as well.
    if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

Sample readSample(const std::string& latitudeText, const std::string& longitudeText,
                  const std::string& accuracyText)
{
    const auto latitude = parseDecimal(latitudeText);
    const auto longitude = parseDecimal(longitudeText);
    const auto accuracy = parseDecimal(accuracyText);
    if (!latitude || !longitude || !accuracy)
        throw validationError("Lintang, bujur dan akurasi harus berupa angka.");
    // The bounds are inclusive: exactly 90 or -180 passes.
    if (*latitude < -90 || *latitude > 90)
        throw validationError("Lintang harus di antara -90 dan 90.");
    if (*longitude < -180 || *longitude > 180)
        throw validationError("Bujur harus di antara -180 dan 180.");
    // Accuracy is a radius in metres that is later compared with the branch limit, so zero or a
    // negative value is refused.
    if (*accuracy <= 0)
        throw validationError("Akurasi GPS harus lebih dari 0 meter.");
    return {{*latitude, *longitude}, *accuracy};
}

ClockForm readClockForm(const httplib::Request& request)
{
    if (!request.is_multipart_form_data())
        throw ApiError(400, "BAD_REQUEST", "Absen harus dikirim sebagai formulir multipart.");
    const auto latitude = field(request, "latitude");
    const auto longitude = field(request, "longitude");
    const auto accuracy = field(request, "accuracyM");
    if (!latitude || !longitude || !accuracy)
        throw validationError("Lokasi belum lengkap: latitude, longitude dan accuracyM wajib.");

    ClockForm form;
    form.sample = readSample(*latitude, *longitude, *accuracy);

    // An absent or blank deviceAt counts as not sent. A non-blank value that parseInstant cannot
    // read is refused.
    if (const auto deviceAt = field(request, "deviceAt"); deviceAt && !trimmed(*deviceAt).empty()) {
        form.deviceAt = parseInstant(trimmed(*deviceAt));
        if (!form.deviceAt)
            throw validationError("Waktu perangkat (deviceAt) tidak valid.");
    }
    if (const auto key = field(request, "idempotencyKey")) {
        form.idempotencyKey = trimmed(*key);
        // The length is measured after trimming and counts bytes, not characters.
        if (form.idempotencyKey.size() > kMaxIdempotencyKeyLength)
            throw validationError("Kunci idempotensi paling panjang 200 karakter.");
    }
    if (const auto offline = field(request, "offline")) {
        // Only "1"/"true" and "0"/"false" are accepted, matched exactly with no trimming or case
        // folding. An empty part leaves offline false.
        if (*offline == "1" || *offline == "true")
            form.offline = true;
        else if (*offline != "0" && *offline != "false" && !offline->empty())
            throw validationError("Kolom offline harus 1 atau 0.");
    }

    const auto checksum = field(request, "photoChecksum");
    if (request.has_file("selfie")) {
        std::string bytes = request.get_file_value("selfie").content;
        // The size is checked before the JPEG test and before hashing, so an oversized upload is
        // never hashed.
        if (bytes.size() > kMaxSelfieBytes)
            throw validationError("Foto selfie paling besar 2 MB.");
        if (!isJpeg(bytes))
            throw validationError("Foto selfie harus berformat JPEG.");
        // The digest is computed from the received bytes even when no photoChecksum was sent. The
        // clock routes store it with the selfie and use it to spot photos that were sent before.
        form.selfieChecksum = sha256Hex(bytes);
        if (checksum) {
            std::string sent = trimmed(*checksum);
            std::transform(sent.begin(), sent.end(), sent.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (!isHexDigest(sent))
                throw validationError("photoChecksum harus 64 digit heksadesimal.");
            // A separate code, CHECKSUM_MISMATCH, lets the phone tell a corrupted upload apart
            // from a badly formed field.
            if (sent != form.selfieChecksum)
                throw ApiError(400, "CHECKSUM_MISMATCH",
                               "Foto rusak saat dikirim (checksum tidak cocok). Ambil foto ulang.");
        }
        form.selfie = std::move(bytes);
    } else if (checksum && !trimmed(*checksum).empty()) {
        throw validationError("Foto selfie tidak ikut terkirim.");
    }
    return form;
}

} // namespace lumora::service::attendance
