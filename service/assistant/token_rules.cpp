/*
 * Pure rules for assistant tokens: the name and active-count checks return a message or an empty
 * string, and a new token is the mark followed by a fresh secret.
 */
#include "service/assistant/token_rules.h"

#include "service/auth/tokens.h"
#include "service/http/json_body.h"

namespace lumora::service::assistant {

std::string nameProblem(std::string_view trimmedName)
{
    const std::size_t length = characterCount(trimmedName);
    if (length < kMinNameCharacters || length > kMaxNameCharacters)
        return "Nama token harus 2–40 karakter.";
    return {};
}

std::string limitProblem(int activeCount)
{
    // The check is inclusive, so with 4 active tokens one more may be made, and with 5 the sixth
    // is refused.
    if (activeCount >= kMaxActiveTokens)
        return "Maksimal 5 token aktif. Cabut salah satu dulu.";
    return {};
}

std::string newAssistantToken()
{
    return std::string(kTokenMark) + newSecretToken();
}

std::string prefixOf(std::string_view token)
{
    return std::string(token.substr(0, kPrefixLength));
}

} // namespace lumora::service::assistant
