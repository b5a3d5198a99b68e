// Update bundles: a tar archive, plain or gzip, unpacked into a fresh folder.
// Only signed packages reach the reader in the client, but it must hold on
// any bytes all the same.
#include <cstdint>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "host/services/bundle_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 0;
    const QString archive = dir.filePath(QStringLiteral("package.tar"));
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QString destination = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(destination);
    lumora::extractBundleArchive(archive, destination);
    // Nothing may land outside the destination folder.
    const QStringList beside = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : beside) {
        if (name != QLatin1String("package.tar") && name != QLatin1String("out"))
            __builtin_trap();
    }
    return 0;
}
