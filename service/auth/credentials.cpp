/*
 * Validates sign-up and reset input, turning each refusal into an ApiError with status 400 that
 * the caller only has to let propagate.
 */
#include "service/auth/credentials.h"

#include "service/auth/users.h"
#include "service/http/api_error.h"
#include "service/http/json_body.h"

namespace lumora::service::credentials {

// Length comes from characterCount, not size(); 8 to 128 pass, so 7 gives PASSWORD_TOO_SHORT and
// 129 gives PASSWORD_TOO_LONG.
void checkNewPassword(const std::string& password)
{
    const auto length = characterCount(password);
    if (length < kMinPasswordLength)
        throw ApiError(400, "PASSWORD_TOO_SHORT", "Kata sandi minimal 8 karakter.");
    if (length > kMaxPasswordLength)
        throw ApiError(400, "PASSWORD_TOO_LONG", "Kata sandi maksimal 128 karakter.");
}

void checkEmail(const std::string& normalizedEmail)
{
    // An empty address gets its own message but the same INVALID_EMAIL code as a malformed one.
    if (normalizedEmail.empty())
        throw ApiError(400, "INVALID_EMAIL", "Email wajib diisi.");
    if (!users::isValidEmail(normalizedEmail))
        throw ApiError(400, "INVALID_EMAIL", "Format email tidak valid.");
}

} // namespace lumora::service::credentials
