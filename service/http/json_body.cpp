/*
 * Turns an HTTP request body into a checked JSON object and reads typed members out of it for
 * route handlers. readJsonBody applies the size and Content-Type gates, then parseObjectBody
 * parses with a callback that tracks nesting depth and repeated keys in one stack of key sets.
 * Each field reader starts from textField or a type test on one member and throws a validation
 * error on a wrong type. The text readers pass through trimmed, which walks UTF-8 with decodeAt
 * and the invisible and combining-mark tables, and measure length with characterCount, which
 * counts code points.
 */
#include "service/http/json_body.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "service/http/api_error.h"

namespace lumora::service {

namespace {

// Every way parseObjectBody refuses a body ends here, so malformed JSON, a non-object, too deep
// nesting and a repeated key all answer with the same 400.
ApiError notAnObject()
{
    return ApiError(400, "BAD_REQUEST", "Isi permintaan harus berupa objek JSON.");
}

// Only the media type before any ';' parameters is compared, with white space removed and case
// folded, so "Application/JSON ; charset=utf-8" passes.
bool isJsonContentType(std::string_view value)
{
    const auto end = value.find(';');
    std::string type(value.substr(0, end));
    type.erase(std::remove_if(type.begin(), type.end(),
                              [](unsigned char c) { return std::isspace(c); }),
               type.end());
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type == "application/json";
}

// One UTF-8 sequence starting at `at`: its code point and length, or a
// length of 0 when the bytes are not valid UTF-8.
std::pair<char32_t, std::size_t> decodeAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's high bits give the length: 0xC3 is 110xxxxx, so 2. Continuation bytes
    // (10xxxxxx) and 0xF8 and above give 0.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                                                 : (lead >> 3) == 0x1E ? 4
                                                                                       : 0;
    // A sequence cut off by the end of the text counts as invalid, so the loop below never reads
    // past text.size().
    if (length == 0 || at + length > text.size())
        return {0, 0};
    // Keeps the lead byte's payload bits, where 0x7F >> 2 masks 0xC3 to 0x03. Each continuation
    // byte then adds six bits, so C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {0, 0};
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    return {cp, length};
}

// Unicode White_Space and the format characters (category Cf) that show
// nothing, plus the Hangul fillers that render as blanks.
bool isInvisible(char32_t c)
{
    // Space, the control characters, DEL and the C1 range up to no-break space 0xA0 are caught by
    // range before the single values below.
    if (c <= 0x20 || (c >= 0x7F && c <= 0xA0))
        return true;
    switch (c) {
    case 0xAD: case 0x034F: case 0x061C: case 0x115F: case 0x1160: case 0x1680: case 0x180E:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0x3164: case 0xFEFF:
    case 0xFFA0:
        return true;
    default:
        break;
    }
    return (c >= 0x2000 && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE0FFF) ||
           (c >= 0x1D173 && c <= 0x1D17A);
}

// Combining marks of the general blocks: they decorate the character before
// them, so at the start of a text they decorate nothing.
bool isCombiningMark(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) ||
           (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

} // namespace

nlohmann::json readJsonBody(const httplib::Request& request)
{
    // Size is checked first, on the raw bytes, so an oversized body is refused with 413 whatever
    // its Content-Type.
    if (request.body.size() > kMaxJsonBodyBytes)
        throw ApiError(413, "PAYLOAD_TOO_LARGE", "Isi permintaan terlalu besar.");
    // A body of only spaces, tabs and line breaks needs no Content-Type; parseObjectBody turns it
    // into {}.
    if (request.body.find_first_not_of(" \t\r\n") != std::string::npos &&
        !isJsonContentType(request.get_header_value("Content-Type")))
        throw ApiError(415, "UNSUPPORTED_MEDIA_TYPE",
                       "Isi permintaan harus dikirim sebagai application/json.");
    return parseObjectBody(request.body);
}

nlohmann::json parseObjectBody(const std::string& body)
{
    // Uses the same white-space set as readJsonBody, so a body that skipped the Content-Type check
    // is exactly one that becomes {} here.
    if (body.find_first_not_of(" \t\r\n") == std::string::npos)
        return nlohmann::json::object();
    // The keys seen so far in each open object (arrays hold an empty set), so
    // a key given twice is caught: which of the two would count is up to the
    // reader, and another reader of the same body could pick the other one.
    std::vector<std::set<std::string>> open;
    bool refused = false;
    const nlohmann::json::parser_callback_t check =
        [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            using Event = nlohmann::json::parse_event_t;
            switch (event) {
            case Event::object_start:
            case Event::array_start:
                // Arrays push a set too, so open.size() is the nesting depth of objects and arrays
                // together; the 33rd level trips kMaxJsonDepth.
                open.emplace_back();
                if (open.size() > static_cast<std::size_t>(kMaxJsonDepth))
                    refused = true;
                break;
            case Event::object_end:
            case Event::array_end:
                if (!open.empty())
                    open.pop_back();
                break;
            case Event::key:
                // The key goes into the innermost open object's set. A failed insert means the
                // same key twice in that object, as in {"a":1,"a":2}.
                if (!open.empty() && !open.back().insert(parsed.get<std::string>()).second)
                    refused = true;
                break;
            case Event::value:
                break;
            }
            // Once refused is set, every later event returns false, so the parser discards the
            // rest instead of building it. The flag itself is what is tested after parsing.
            return !refused;
        };
    // With allow_exceptions false, malformed text yields a discarded value instead of throwing, so
    // every refusal ends in notAnObject.
    auto value = nlohmann::json::parse(body, check, false);
    if (refused || value.is_discarded() || !value.is_object())
        throw notAnObject();
    return value;
}

std::string textField(const nlohmann::json& object, const char* name)
{
    const auto it = object.find(name);
    // Null reads like an absent member, so clients may send null to mean no text.
    if (it == object.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw validationError(std::string("Kolom ") + name + " harus berupa teks.");
    std::string text = it->get<std::string>();
    // The limit counts the code points of the untrimmed text; the callers trim afterwards.
    if (characterCount(text) > kMaxTextFieldCharacters)
        throw validationError(std::string("Kolom ") + name + " terlalu panjang.");
    return text;
}

std::string limitedText(const nlohmann::json& object, const char* name,
                        std::size_t maxCharacters, std::string_view label)
{
    // Trimming comes before measuring, so padding and invisible characters do not count toward
    // maxCharacters. textField has already applied kMaxTextFieldCharacters to the raw text.
    std::string text = trimmed(textField(object, name));
    if (characterCount(text) > maxCharacters)
        throw validationError(std::string(label) + " maksimal " + std::to_string(maxCharacters) +
                              " karakter.");
    return text;
}

std::string reasonField(const nlohmann::json& object, const char* name)
{
    std::string reason = trimmed(textField(object, name));
    // Counted after trimming, so a reason made only of spaces or zero-width characters has 0
    // characters and is refused.
    if (characterCount(reason) < 3)
        throw validationError("Alasan minimal 3 huruf.");
    if (characterCount(reason) > kMaxNoteCharacters)
        throw validationError("Alasan maksimal " + std::to_string(kMaxNoteCharacters) +
                              " karakter.");
    return reason;
}

std::optional<std::optional<std::string>> optionalTextField(const nlohmann::json& object,
                                                            const char* name, std::size_t limit,
                                                            const char* tooLong)
{
    // Presence is tested with contains, so a member sent as null is not nullopt. textField turns
    // it into "", which the empty check below turns into a clear.
    if (!object.contains(name))
        return std::nullopt;
    const std::string text = trimmed(textField(object, name));
    if (text.empty())
        return std::optional<std::string>();
    if (characterCount(text) > limit)
        throw validationError(tooLong);
    return std::optional<std::string>(text);
}

std::optional<bool> flagField(const nlohmann::json& object, const char* name)
{
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_boolean())
        throw validationError(std::string("Kolom ") + name + " harus benar atau salah.");
    return it->get<bool>();
}

std::optional<std::int64_t> wholeNumberIn(const nlohmann::json& value, std::int64_t low,
                                          std::int64_t high)
{
    std::int64_t n = 0;
    // Unsigned values are compared as uint64 before the cast, so one above INT64_MAX, such as
    // 2^63, is refused instead of wrapping to a negative number.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(high))
            return std::nullopt;
        n = static_cast<std::int64_t>(v);
    } else if (value.is_number_integer()) {
        n = value.get<std::int64_t>();
    } else {
        // Floats, strings and every other type give nothing, even a value written as 10.0.
        return std::nullopt;
    }
    if (n < low || n > high)
        return std::nullopt;
    return n;
}

std::string trimmed(std::string_view text)
{
    std::size_t begin = 0;
    // The leading loop drops both invisible characters and combining marks, since a mark at the
    // start has nothing before it. It stops at the first undecodable byte.
    while (begin < text.size()) {
        const auto [c, length] = decodeAt(text, begin);
        if (length == 0 || !(isInvisible(c) || isCombiningMark(c)))
            break;
        begin += length;
    }
    // Scanning forward keeps the sequence boundaries; the end is the last
    // visible character's end.
    std::size_t end = begin;
    for (std::size_t at = begin; at < text.size();) {
        const auto [c, length] = decodeAt(text, at);
        if (length == 0) {
            end = ++at; // undecodable bytes are kept, never cut in half
            continue;
        }
        at += length;
        if (!isInvisible(c))
            end = at;
    }
    return std::string(text.substr(begin, end - begin));
}

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). "é" stored as C3 A9
    // counts as 1, and each stray invalid byte counts as one character.
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

} // namespace lumora::service
