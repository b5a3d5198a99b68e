#pragma once

#include <QString>

// How an account's role in an organization reads in the console.
namespace lumora::console {

// "Owner", "Supervisor", "Kasir", "Mekanik"; another slug with its
// separators as blanks and a capital first letter; none is "—".
QString roleLabel(const QString& slug);

} // namespace lumora::console
