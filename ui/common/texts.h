#pragma once

#include <QString>

// Small text rules shared by every screen.
namespace lumora::texts {

// Initials for an avatar disc: the first letter of each of the first two
// words, upper-cased; "LM" for an empty name.
QString initials(const QString& displayName);

// Reasons for rejecting, cancelling, voiding or correcting need at least
// three characters after trimming.
inline constexpr int kMinReasonLength = 3;
bool isReasonValid(const QString& reason);

} // namespace lumora::texts
