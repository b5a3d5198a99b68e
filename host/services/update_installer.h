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

// Replaces the application bundle (a folder) with the one in the verified
// archive: unpacked into a folder beside it, then swapped in with one rename
// where the file system can exchange two names (Linux, macOS), else moved in
// with the old bundle set aside and restored on failure.
QString installBundle(const QString& verifiedArchive, const QString& bundlePath);

// The folder an executable lives in when it is part of a macOS bundle
// (".../Name.app/Contents/MacOS/exe" gives ".../Name.app"), else the
// executable itself: what an update replaces.
QString installTargetFor(const QString& executablePath);

} // namespace lumora
