#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lumora::service {

// The request body as a JSON object; an empty body counts as {}. Anything else
// is refused with 400 BAD_REQUEST.
nlohmann::json parseObjectBody(const std::string& body);

// A text member: missing or null gives "", any other type is refused (400).
std::string textField(const nlohmann::json& object, const char* name);

std::string trimmed(std::string_view text);

// Length in characters (UTF-8 code points), as people count a name.
std::size_t characterCount(std::string_view text);

} // namespace lumora::service
