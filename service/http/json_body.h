#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace lumora::service {

// The largest JSON body a route takes: forms of a few fields, lists of a few
// hundred rows. Larger bodies are refused with 413 before they are parsed.
inline constexpr std::size_t kMaxJsonBodyBytes = 256 * 1024;
// Deeper nesting than any form needs is refused; it only costs memory.
inline constexpr int kMaxJsonDepth = 32;
// Reasons and notes people write to each other (a rejection, a payment).
inline constexpr std::size_t kMaxNoteCharacters = 500;
// Every text member, whatever it holds; fields people type have lower limits
// of their own (see limitedText).
inline constexpr std::size_t kMaxTextFieldCharacters = 2000;

// The body of a JSON route as an object: the request must say
// application/json when it has a body (415 otherwise) and stay within
// kMaxJsonBodyBytes (413); see parseObjectBody for the rest.
nlohmann::json readJsonBody(const httplib::Request& request);

// The request body as a JSON object; an empty body counts as {}. Anything
// else - not JSON, not an object, nested deeper than kMaxJsonDepth, or a key
// given twice in one object - is refused with 400 BAD_REQUEST.
nlohmann::json parseObjectBody(const std::string& body);

// A text member: missing or null gives "", any other type is refused (400),
// and so is text over kMaxTextFieldCharacters.
std::string textField(const nlohmann::json& object, const char* name);

// An optional text member of a change: not sent (nullopt), cleared by null or
// blank text (an empty optional inside), or the trimmed text. Longer than
// `limit` characters is refused with `tooLong` (400).
std::optional<std::optional<std::string>> optionalTextField(const nlohmann::json& object,
                                                            const char* name, std::size_t limit,
                                                            const char* tooLong);

// A true/false member: missing or null gives nothing, any other type is
// refused (400).
std::optional<bool> flagField(const nlohmann::json& object, const char* name);

// A JSON integer within low..high (not 1.5, not "10"); nothing otherwise.
std::optional<std::int64_t> wholeNumberIn(const nlohmann::json& value, std::int64_t low,
                                          std::int64_t high);

// Text a person typed, ready to check and store: trimmed(), then refused
// with 400 VALIDATION ("<label> maksimal N karakter.") when longer than
// `maxCharacters`.
std::string limitedText(const nlohmann::json& object, const char* name,
                        std::size_t maxCharacters, std::string_view label);

// A reason people give for turning something down or calling it off:
// trimmed, then refused with 400 VALIDATION when shorter than 3 or longer than
// kMaxNoteCharacters characters.
std::string reasonField(const nlohmann::json& object, const char* name);

// Without leading and trailing white space and invisible characters of any
// script (no-break and ideographic spaces, zero-width and direction marks, the
// byte order mark), and without combining marks that have nothing to attach
// to, so text that only looks empty counts as empty.
std::string trimmed(std::string_view text);

// Length in characters (UTF-8 code points), as people count a name.
std::size_t characterCount(std::string_view text);

} // namespace lumora::service
