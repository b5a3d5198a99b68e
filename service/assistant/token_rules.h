#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What makes an assistant token acceptable, without HTTP or SQL.
namespace lumora::service::assistant {

inline constexpr int kMaxActiveTokens = 5;
inline constexpr std::size_t kMinNameCharacters = 2;
inline constexpr std::size_t kMaxNameCharacters = 40;
// Marks the text as an assistant token, so one pasted in the wrong place is
// recognisable; it is not what makes the token valid.
inline constexpr std::string_view kTokenMark = "lma_";
// How much of the token the list shows to tell tokens apart.
inline constexpr std::size_t kPrefixLength = 12;

// The error message for a name (already trimmed), or "" when it is fine.
std::string nameProblem(std::string_view trimmedName);

// The message when `activeCount` tokens exist and one more is asked for, or "".
std::string limitProblem(int activeCount);

// A fresh token: the mark followed by 256 random bits.
std::string newAssistantToken();

std::string prefixOf(std::string_view token);

} // namespace lumora::service::assistant
