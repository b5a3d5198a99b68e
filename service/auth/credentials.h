#pragma once

#include <string>

namespace lumora::service::credentials {

inline constexpr std::size_t kMinPasswordLength = 8;
// argon2 takes any length, but a cap keeps one request from costing much.
inline constexpr std::size_t kMaxPasswordLength = 128;

// Throws the ApiError the registration form maps (PASSWORD_TOO_SHORT, ...)
// when the new password is not acceptable.
void checkNewPassword(const std::string& password);

// Throws INVALID_EMAIL (400) unless the normalized address is well formed.
void checkEmail(const std::string& normalizedEmail);

} // namespace lumora::service::credentials
