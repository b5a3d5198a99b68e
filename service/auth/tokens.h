#pragma once

#include <string>
#include <string_view>

namespace lumora::service {

// 256 random bits as URL-safe base64 text. Only its digest is stored, so a
// copy of the database does not hand out working sessions.
std::string newSecretToken();

// SHA-256 of the token as lower-case hex: the form kept in the database.
std::string tokenDigest(std::string_view token);

} // namespace lumora::service
