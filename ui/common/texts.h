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

// Orders names the way an Indonesian reader expects a list: case and accents
// do not matter and runs of digits compare as numbers ("Cabang 2" before
// "Cabang 10"). Negative, 0 or positive like QString::compare.
int compareNames(const QString& a, const QString& b);

} // namespace lumora::texts
