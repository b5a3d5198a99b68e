/*
 * Makes session and reset tokens from 32 random bytes and defines the digest under which they are
 * stored and looked up.
 */
#include "service/auth/tokens.h"

#include "service/store/values.h"

#include <sodium.h>

namespace lumora::service {

std::string newSecretToken()
{
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    // The length includes the terminating NUL; 32 bytes encode to 43 characters.
    char text[sodium_base64_ENCODED_LEN(sizeof bytes, variant)];
    sodium_bin2base64(text, sizeof text, bytes, sizeof bytes, variant);
    return text;
}

std::string tokenDigest(std::string_view token)
{
    return sha256Hex(token);
}

} // namespace lumora::service
