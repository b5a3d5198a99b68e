#pragma once

#include <QString>

namespace lumora {

// How this copy of the program came to be where it runs. An installed copy
// (a Debian package, or cmake --install by an administrator) belongs to
// whoever installed it: replacing its files from inside would leave the
// package database describing files that are no longer there. Only a
// portable copy updates itself.
enum class InstallKind { Portable, Installed };

// Installed when the install step's mark, <prefix>/share/lumora/installed,
// sits beside the program's <prefix>/bin folder.
InstallKind installKindOf(const QString& applicationDir);

// Shown where a portable copy offers its own update.
QString installedUpdateText(); // "Lewat pengelola paket"

} // namespace lumora
