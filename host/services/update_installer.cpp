#include "host/services/update_installer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

} // namespace

QString stagingDirectoryFor(const QString& installPath)
{
    return QFileInfo(installPath).absolutePath();
}

QString installExecutable(const QString& verifiedPackage, const QString& installPath)
{
    const QFileInfo installed(installPath);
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
    if (!syncPath(verifiedPackage, O_RDONLY))
        return QStringLiteral("cannot flush the package to disk");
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

} // namespace lumora
