#pragma once

#include <QString>

namespace lumora {

// The folder where a package for `installPath` is downloaded: beside what it
// replaces, so that the final move is a rename within one file system.
QString stagingDirectoryFor(const QString& installPath);

// Puts the verified package file in place of the installed executable: the
// same file that was verified is renamed over the old one, so nothing is
// copied (and nothing unverified can slip in) between check and install.
// The old file's permissions are kept. Returns an empty string on success.
QString installExecutable(const QString& verifiedPackage, const QString& installPath);

} // namespace lumora
