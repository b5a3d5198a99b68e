#pragma once

#include <QString>

namespace lumora {

// Unpacks a tar archive (plain or gzip-compressed) that holds one top-level
// folder, the application bundle, into `destination` (which must exist and
// be empty): the folder's contents land directly in `destination`.
//
// Only regular files, folders and relative symbolic links are accepted, no
// entry may leave the folder (absolute paths, "..", writing through a link),
// link targets may not contain "..", and permissions are reduced to rwxr-xr-x.
// Files and folders are flushed to disk. Returns an empty string on success.
QString extractBundleArchive(const QString& archivePath, const QString& destination);

} // namespace lumora
