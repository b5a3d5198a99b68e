/*
 * Moves verified update files into place: a single executable by renaming it over the old one, or
 * a bundle folder unpacked beside the old one and then swapped or moved in. On non-Windows systems
 * file data and directory entries are flushed with fsync so the new names survive a crash. Every
 * install function returns an empty string on success or a reason text.
 */
#include "host/services/update_installer.h"

#include "host/services/bundle_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lumora {

namespace {

#ifndef Q_OS_WIN
// Opens path with the given flags and fsyncs it; false when either the open or the fsync fails.
bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
#endif

#ifndef Q_OS_WIN
// Swaps two names in one step; false (errno set) when the file system or
// kernel cannot, so the caller falls back to moving.
bool exchangeNames(const QString& a, const QString& b)
{
#if defined(Q_OS_MACOS)
    return ::renamex_np(QFile::encodeName(a).constData(), QFile::encodeName(b).constData(), RENAME_SWAP) == 0;
#elif defined(Q_OS_LINUX)
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
                       QFile::encodeName(b).constData(), RENAME_EXCHANGE) == 0;
#else
    errno = ENOSYS;
    return false;
#endif
}
#endif

} // namespace

QString stagingDirectoryFor(const QString& installPath)
{
    return QFileInfo(installPath).absolutePath();
}

QString installExecutable(const QString& verifiedPackage, const QString& installPath)
{
    const QFileInfo installed(installPath);
    // Default for a first install: owner read-write-execute, read-execute for group and others; an
    // existing file's permissions replace it.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                     QFile::ExeOther;
    if (installed.exists())
        permissions = installed.permissions();
    if (!QFile::setPermissions(verifiedPackage, permissions))
        return QStringLiteral("cannot set permissions on the package");

#ifdef Q_OS_WIN
    // A running executable cannot be overwritten on Windows, but it can be
    // replaced by name; the old image stays mapped until the process exits.
    if (!MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(verifiedPackage).utf16()),
                     reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(installPath).utf16()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return QStringLiteral("cannot move the package into place");
#else
    // The package contents reach the disk before the name points at them, so a crash cannot leave
    // the install path naming a partly written file.
    if (!syncPath(verifiedPackage, O_RDONLY))
        return QStringLiteral("cannot flush the package to disk");
    // rename replaces the old file in one step when package and target share a file system, as the
    // staging folder beside the target ensures.
    if (::rename(QFile::encodeName(verifiedPackage).constData(),
                 QFile::encodeName(installPath).constData()) != 0)
        return QStringLiteral("cannot move the package into place: ") +
               QString::fromLocal8Bit(std::strerror(errno));
    // The rename itself lives in the directory; flush it so a crash right
    // after the restart cannot bring the old executable back.
    syncPath(installed.absolutePath(), O_RDONLY | O_DIRECTORY);
#endif
    return {};
}

QString installBundle(const QString& verifiedArchive, const QString& bundlePath)
{
    const QFileInfo bundle(bundlePath);
    const QString parent = bundle.absolutePath();
    // A hidden folder beside the bundle, named after it with a random suffix, keeps the swap
    // within one file system; QTemporaryDir removes it when the function returns.
    QTemporaryDir staging(parent + QStringLiteral("/.") + bundle.fileName() + QStringLiteral(".update-XXXXXX"));
    if (!staging.isValid())
        return QStringLiteral("cannot create a folder beside ") + bundlePath;
    if (const QString bad = extractBundleArchive(verifiedArchive, staging.path()); !bad.isEmpty())
        return bad;
    if (bundle.exists() && !QFile::setPermissions(staging.path(), bundle.permissions()))
        return QStringLiteral("cannot set permissions on the new bundle");

    const QString target = bundle.absoluteFilePath();
#ifndef Q_OS_WIN
    // After the exchange the staging folder holds the old bundle, which
    // QTemporaryDir then removes.
    if (bundle.exists() && exchangeNames(staging.path(), target)) {
        syncPath(parent, O_RDONLY | O_DIRECTORY);
        return {};
    }
#endif
    // The old bundle is moved under the staging name plus .old, restored if the new one cannot be
    // moved in, and deleted only after the move succeeds.
    const QString aside = staging.path() + QStringLiteral(".old");
    const bool hadBundle = bundle.exists();
    if (hadBundle && !QDir().rename(target, aside))
        return QStringLiteral("cannot move the old bundle aside");
    if (!QDir().rename(staging.path(), target)) {
        if (hadBundle)
            QDir().rename(aside, target);
        return QStringLiteral("cannot move the new bundle into place");
    }
#ifndef Q_OS_WIN
    syncPath(parent, O_RDONLY | O_DIRECTORY);
#endif
    if (hadBundle)
        QDir(aside).removeRecursively();
    return {};
}

QString installTargetFor(const QString& executablePath)
{
    const QString path = QFileInfo(executablePath).absoluteFilePath();
    const QStringList parts = path.split(QLatin1Char('/'));
    const qsizetype n = parts.size();
    // For /A/Name.app/Contents/MacOS/exe the split gives six parts, the first empty; the checks
    // hit indexes 4, 3 and 2, and mid(0, 3) keeps the path up to Name.app.
    if (n >= 4 && parts[n - 2] == QLatin1String("MacOS") && parts[n - 3] == QLatin1String("Contents") &&
        parts[n - 4].endsWith(QLatin1String(".app")))
        return parts.mid(0, n - 3).join(QLatin1Char('/'));
    return path;
}

} // namespace lumora
