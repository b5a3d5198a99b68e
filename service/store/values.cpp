/*
 * Helpers for record values: random UUID-form ids from libsodium, UTC ISO-8601 text for epoch
 * milliseconds, and SHA-256 as hex digits.
 */
#include "service/store/values.h"

#include <array>
#include <cstdio>
#include <ctime>

#include <sodium.h>

namespace lumora::service {

std::string newId()
{
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    // 32 hex digits plus 4 dashes plus the terminator need 37 bytes.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7],
                  bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14],
                  bytes[15]);
    return text;
}

std::string isoUtc(std::int64_t epochMs)
{
    // Civil date from days since the epoch (proleptic Gregorian); long lists
    // format thousands of instants, so no printf or time zone calls here.
    std::int64_t ms = epochMs % 86'400'000;
    std::int64_t days = epochMs / 86'400'000;
    // C++ division truncates toward zero. For epochMs -1, ms is -1 and days is 0, so both are
    // moved back one day; this gives 1969-12-31T23:59:59.999Z.
    if (ms < 0) {
        ms += 86'400'000;
        days -= 1;
    }
    // This shifts the count so that day 0 is 0000-03-01. Eras then begin in March, and the leap
    // day falls at the end of each counted year.
    days += 719'468;
    // An era is 400 years, which is 146097 days. The subtraction makes the division floor for
    // negative day counts.
    const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so mp 10 and 11 are January and February. Those belong to the
    // next civil year, hence the +1 on the year.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    char text[] = "0000-00-00T00:00:00.000Z";
    // Digits are written right to left into a fixed width, filling the zeros of the template.
    const auto put = [&text](int at, std::int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            text[at + i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(0, year, 4);
    put(5, month, 2);
    put(8, day, 2);
    put(11, ms / 3'600'000, 2);
    put(14, ms / 60'000 % 60, 2);
    put(17, ms / 1000 % 60, 2);
    put(20, ms % 1000, 3);
    return text;
}

std::string sha256Hex(std::string_view bytes)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // 64 hex digits plus the terminator that sodium_bin2hex writes.
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

} // namespace lumora::service
